#pragma once
// CharacterSelection_Char_Updater: while the character carousel is open, a character that an
// achievement hands out takes its own colours there at once.

#include "game/Common.h"

namespace loglark {

class CharacterSelection_Char_Updater : public Component {
public:
    void OnCharGetInAchieve(int charId);

    void Start() override;
    void OnDestroy() override;

private:
    bool mSubscribed = false;
};

}  // namespace loglark
