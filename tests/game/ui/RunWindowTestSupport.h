#pragma once
// Shared pieces of the main scene windows' tests: the window fixture with a window template
// made under the UI root from its layout builder, and a sound manager whose effects can be
// counted.

#include <string>

#include "game/ui/layout/RunWindowLayouts.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {

class RunWindowTest : public WindowTest {
protected:
    using WindowTest::WindowTest;

    // The window of `build`, made under the UI root as the scene makes it.
    template <class T>
    T* Make(GameObject* (*build)()) {
        const std::string path = "Test/" + std::to_string(++mMade);
        Resources::RegisterPrefab(path, build);
        GameObject* go = PUtil::InstanceGameObject(path, root);
        Frame();
        return go->GetComponent<T>();
    }

    // A sound manager whose effects stay counted for the length of a test: long silent clips
    // and room for every copy.
    SoundManager* MakeCountingSoundManager() {
        SoundManager* sm = MakeSoundManager();
        auto longClip = [](const char* name) {
            return AudioClip::Create(name, 8000, 1, std::vector<float>(8000 * 60, 0.0f));
        };
        sm->button.clip = longClip("click");
        sm->tick.clip = longClip("tick");
        sm->maxSimultaneousSounds = 1000;
        return sm;
    }

    // The screen point (pixels, origin bottom-left) of a UI object's centre.
    Vector2 ScreenPointOf(Transform* t) const {
        // The reference canvas is 1280 x 720 with its origin in the middle.
        const Vector3 p = root->InverseTransformPoint(t->position());
        return {640.0f + p.x, 360.0f + p.y};
    }

private:
    int mMade = 0;
};

}  // namespace window_test
