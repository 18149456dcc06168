#pragma once
// PAnimRoot: a named set of tween animations. Every direct child of the root's object is one
// animation, named after the child, made of every PAnim on that child and below it (inactive
// ones included, in hierarchy order). Code plays an animation by name and asks its length.
//
// The root reads its children once, the first time it is used or when it starts; steps added
// after that are not seen. A name the root does not hold is no error for Has, Stop and
// GetLength (callers ask for optional animations such as "Initlize"): Stop does nothing and
// GetLength gives 0. Play of such a name does nothing either, with a warning naming it.
//
//   auto* root = window->AddComponent<PAnimRoot>();
//   GameObject* bringIn = root->AddAnimation("BringIn");
//   PAnimBuilder::PopIn(bringIn, body);         // see PAnimBuilder
//   ...
//   root->Play("BringIn");  co_await WaitForSecondsRealtime(root->GetLength("BringIn"));

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Common.h"

namespace loglark {

class PAnim;

class PAnimRoot : public Component {
public:
    void Start() override;

    // Builds the name maps once; later calls do nothing.
    void Initlize();
    bool Has(std::string_view name);
    // Activates the animation's object, then plays its steps in order.
    void Play(std::string_view name);
    void Stop(std::string_view name);
    // Seconds until the animation's last step ends: the largest totalTime of its steps, read
    // now (so a step tuned after initialisation still counts); 0 without steps.
    float GetLength(std::string_view name);

    // The animation's object and steps (none for an unknown name).
    GameObject* GetAnimationObject(std::string_view name);
    std::span<const Ref<PAnim>> GetSteps(std::string_view name);

    // Scene building: the child object that holds the animation `name`, made when missing
    // (a RectTransform under a UI root). Call before the root is first used.
    GameObject* AddAnimation(const std::string& name);

    bool initlized() const { return mInitlized; }

private:
    std::map<std::string, Ref<GameObject>, std::less<>> mDicGameObject;
    std::map<std::string, std::vector<Ref<PAnim>>, std::less<>> mDicAnim;
    bool mInitlized = false;
};

}  // namespace loglark
