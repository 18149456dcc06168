/*
 * Builds the brain's view from the live scene. Read takes the runner's place, width and motion
 * first, then walks the trunks near it; Collect goes down each trunk's objects and merges its
 * branches into one obstacle with a span in x and a set of quarters. The obstacles are then
 * sorted, because the brain stops at the first one that starts beyond the runner.
 */
#include "play/BotWorldReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"

namespace loglark_play {

using namespace engine;

namespace {

constexpr float kDefaultHalfWidth = 0.3f;

// The larger offset decides and a tie goes to the vertical: (0.5, -0.5) is Up.
Quarter QuarterOf(float dy, float dz) {
    if (std::fabs(dy) >= std::fabs(dz)) return dy >= 0 ? Quarter::Up : Quarter::Down;
    return dz >= 0 ? Quarter::Forward : Quarter::Back;
}

}  // namespace

BotWorldReader::BotWorldReader() : mPlusStep(PlusRollStep()) { mObstacles.reserve(128); }

int BotWorldReader::PlusRollStep() {
    // Asks the engine's own rotation which way up turns, so the sign follows its handedness.
    const Vector3 up = Euler(90.0f, 0.0f, 0.0f) * Vec3::up;
    return up.z > 0 ? 1 : -1;
}

// An inactive node is skipped with all below it. A branch with a disabled collider adds nothing,
// but its children are still visited.
void BotWorldReader::Collect(const GameObject& node, float trunkY, float trunkZ, BotObstacle& into) {
    if (!node.activeInHierarchy()) return;
    if (node.CompareTag("Branch")) {
        if (const Collider* c = node.GetComponent<Collider>(); c && c->enabled()) {
            const Bounds b = c->bounds();
            const Vector3 centre = b.center;
            into.quarters |= QuarterBit(QuarterOf(centre.y - trunkY, centre.z - trunkZ));
            // A minimum above the maximum marks a span still empty. The first branch sets it and
            // later ones widen it: 2 to 3 and then 5 to 6 give 2 to 6.
            if (into.minX > into.maxX) {
                into.minX = b.min().x;
                into.maxX = b.max().x;
            } else {
                into.minX = std::min(into.minX, b.min().x);
                into.maxX = std::max(into.maxX, b.max().x);
            }
        }
    }
    // Through the transforms: their child lookups are inline, the object's are calls.
    const Transform* t = node.transform();
    for (int i = 0; i < t->childCount(); ++i) Collect(*t->GetChild(i)->gameObject(), trunkY, trunkZ, into);
}

void BotWorldReader::Read(const loglark::GameManager& gm, const loglark::PlayerController& runner,
                          const loglark::ParentPlayerController* carrier, BotView& view) {
    // Starts from the defaults, so without a carrier the speed stays 8 and dashing false.
    view = BotView{};
    const Vector3 at = runner.transform()->position();
    view.runnerX = at.x;
    view.runnerHalfWidth = kDefaultHalfWidth;
    if (const Collider* c = runner.GetComponent<Collider>(); c && c->enabled()) {
        view.runnerHalfWidth = c->bounds().extents.x;
    } else if (const Collider* child = runner.GetComponentInChildren<Collider>(); child && child->enabled()) {
        view.runnerHalfWidth = child->bounds().extents.x;
    }
    // Never below a 60th of a second, so the brain's margin does not shrink at high frame rates:
    // at speed 8 it stays at least 0.18.
    view.frameSeconds = std::max(Time::deltaTime(), 1.0f / 60.0f);
    if (carrier) {
        view.speed = carrier->parentPlayerMovingSpeed;
        view.dashing = carrier->isDash();
    }
    view.blocked = runner.isBlockedByBranch;
    // A roll the other way moves the branches through the quarters in the opposite sense; zero
    // counts as positive.
    view.step = runner.dirRotate.x >= 0 ? mPlusStep : -mPlusStep;

    mObstacles.clear();
    // Trunks a little behind are kept, as their branches may still overlap the runner.
    const float behind = at.x - 2.0f;
    const float ahead = at.x + kLookAhead;
    for (const Ref<GameObject>& ref : gm.listTrunk) {
        const GameObject* trunk = ref.get();
        if (!trunk) continue;
        const Vector3 p = trunk->transform()->position();
        if (p.x > ahead) break;  // oldest first: the rest lie further on
        if (p.x < behind) continue;
        BotObstacle o{1.0f, 0.0f, 0u};  // empty until a branch is found
        const Transform* t = trunk->transform();
        for (int i = 0; i < t->childCount(); ++i) Collect(*t->GetChild(i)->gameObject(), p.y, p.z, o);
        if (o.quarters != 0) mObstacles.push_back(o);
    }
    // A full order: std::sort leaves equal elements in an order of its own, which differs
    // between standard libraries.
    std::sort(mObstacles.begin(), mObstacles.end(), [](const BotObstacle& a, const BotObstacle& b) {
        if (a.minX != b.minX) return a.minX < b.minX;
        if (a.maxX != b.maxX) return a.maxX < b.maxX;
        return a.quarters < b.quarters;
    });
    view.obstacles = mObstacles.data();
    view.obstacleCount = mObstacles.size();
}

}  // namespace loglark_play
