#pragma once
// The render-test scene ("rendertest"): a line of bark-textured trunks with branches, a
// spinning coin with sparkles, a lit runner figure with its lantern, a firefly trailing a
// ribbon, a backdrop sprite, a sun whose colour cycles, and a HUD with text in all seven
// languages, a rich-text coin sign, a score and a scrolling cloud strip. Made from engine
// objects only, so it runs headless as well as on the SDL backend.

#include <array>
#include <string_view>

namespace engine {

// Registers the scene "rendertest" with SceneManager.
void RegisterRenderTestScene();
// Builds the scene into the current world (what the registered builder does).
void BuildRenderTestScene();

namespace RenderTestNames {
inline constexpr std::string_view kCamera = "Main Camera";
inline constexpr std::string_view kSun = "Sun";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kRunner = "Runner";
inline constexpr std::string_view kCoinText = "Coin Text";
inline constexpr int kTrunkCount = 8;
// Trunks are named "Trunk 0" .. "Trunk 7", nearest first.
// The language lines, named "Text <code>", top to bottom, and what they say.
struct Line {
    std::string_view code;
    std::string_view text;
};
inline constexpr std::array<Line, 7> kLines = {{
    {"en", "Tap to roll the logs!"},
    {"vi", "Chạm để xoay khúc gỗ!"},
    {"id", "Ketuk untuk memutar kayu!"},
    {"zh", "点击旋转木头！"},
    {"ja", "タップして丸太を回そう！"},
    {"ko", "탭하여 통나무를 굴리세요!"},
    {"th", "แตะเพื่อหมุนท่อนไม้!"},
}};
}  // namespace RenderTestNames

}  // namespace engine
