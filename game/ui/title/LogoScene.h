#pragma once
// LogoScene: the first scene's controller: the maker's logo, then the loading blind in a new
// colour and the title, then the main scene.

#include "game/Common.h"

namespace loglark {

class LogoScene : public Component {
public:
    static constexpr const char* kNextScene = "Main";

    void Start() override;

private:
    Routine Co_Start();
};

}  // namespace loglark
