#pragma once
// CharacterRecipes: how each of the 44 characters is put together from FigureKit's parts,
// in character id order (1 Little Lark ... 44 Ice Dragon).

namespace loglark_content {

class FigureKit;

class CharacterRecipes {
public:
    CharacterRecipes() = delete;

    static constexpr int kCount = 44;
    // Builds character `id` (1..kCount) into `f`.
    static void Make(int id, FigureKit& f);
};

}  // namespace loglark_content
