/*
 * Lays the line of trunks ahead of the runner, puts coins and branches on some of them and takes
 * away those left behind. MakeFirstBlocks lays the bare start; Run then starts two loops side by
 * side, RandomTrunkAndBranch adding at the end of gm.listTrunk and MoveAllTrunk taking from its
 * front, with gm.position marking where the next trunk goes. A dressing counts its step, lists the
 * sides it may use, draws a type and places it, and the last branch's side and variant shape the
 * next one. The shared values live in GameManager, and both loops change course when its state
 * leaves PLAY.
 */
#include "game/flow/TrunkLine.h"

#include <cmath>

#include "game/flow/FlowSteps.h"
#include "game/flow/GameManager.h"
#include "game/rules/DashCoinCounter.h"
#include "game/rules/GameObjectPack.h"
#include "game/rules/GameSetting.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"
#include "game/util/GameTrace.h"

namespace loglark {

using flowsteps::CurrentConcept;
using flowsteps::CurrentScore;

namespace {

// The four sides of a trunk: where a branch stands, how it is turned, and where a coin of that
// side sits relative to the branch position.
struct Side {
    Vector3 branch;
    Vector3 euler;
    // Added to branch, not used in its place: a coin on the up side sits 0.5 + 1 = 1.5 above the
    // trunk's position.
    Vector3 coinOffset;
};
// The order has to follow the INDEX_ constants of GameManager, because SideOf returns a place in
// this table and Fill3BranchPositions_NoOverlap compares that number with the constants.
constexpr Side kSides[4] = {
    {{0, 0, 0.5f}, {0, 0, 0}, {0, 0, 1}},      // INDEX_FORWARD
    {{0, 0, -0.5f}, {180, 0, 0}, {0, 0, -1}},  // INDEX_BACK
    {{0, 0.5f, 0}, {270, 0, 0}, {0, 1, 0}},    // INDEX_UP
    {{0, -0.5f, 0}, {90, 0, 0}, {0, -1, 0}},   // INDEX_DOWN
};

const char* ObjectTypeName(TrunkLine::ObjectType t) {
    switch (t) {
        case TrunkLine::ObjectType::Gold: return "Gold";
        case TrunkLine::ObjectType::Branch1: return "Branch1";
        case TrunkLine::ObjectType::Branch2: return "Branch2";
        case TrunkLine::ObjectType::Branch3: return "Branch3";
        case TrunkLine::ObjectType::Empty: return "Empty";
    }
    return "Empty";
}

}  // namespace

void TrunkLine::Run() {
    // A loop left over from before a continue would take trunks off the front along with the new
    // one. RandomTrunkAndBranch has no handle to stop, as it ends itself outside PLAY.
    if (mMoveAllTrunk) gm.StopCoroutine(mMoveAllTrunk);
    mMoveAllTrunk = gm.StartCoroutine(MoveAllTrunk());
    gm.StartCoroutine(RandomTrunkAndBranch());
}

void TrunkLine::ChangeDifficulty(int n) {
    // The level only climbs within a run: the same or a lower one leaves the frequencies as they
    // are, unless m_lastDifficulty is first put back to -1.
    if (gm.m_lastDifficulty >= n) return;
    gm.m_lastDifficulty = n;
    // In an unforced draw the frequencies are percentages, and what they leave of 100 is the share
    // of empty trunks: 100 - 5 - 25 - 1 = 69 on level 1, and 100 - 5 - 20 - 15 - 7 = 53 from level
    // 11 on.
    gm.coinFrequency = 5;
    if (n <= 1) {
        gm.oneBranchFrequency = 25, gm.twoBranchFrequency = 1, gm.threeBranchFrequency = 0;
    } else if (n == 2) {
        gm.oneBranchFrequency = 22, gm.twoBranchFrequency = 5, gm.threeBranchFrequency = 0;
    } else if (n == 3) {
        gm.oneBranchFrequency = 20, gm.twoBranchFrequency = 10, gm.threeBranchFrequency = 0;
    } else if (n == 4) {
        gm.oneBranchFrequency = 20, gm.twoBranchFrequency = 10, gm.threeBranchFrequency = 2;
    } else if (n <= 7) {
        gm.oneBranchFrequency = 20, gm.twoBranchFrequency = 12.5f, gm.threeBranchFrequency = 5;
    } else if (n <= 10) {
        gm.oneBranchFrequency = 20, gm.twoBranchFrequency = 15, gm.threeBranchFrequency = 5;
    } else {
        gm.oneBranchFrequency = 20, gm.twoBranchFrequency = 15, gm.threeBranchFrequency = 7;
    }
}

const Prefab& TrunkLine::GetCurrentTruck() const {
    // Concepts count from 1, the list from 0. A concept past the end keeps the last template, so
    // with 3 templates concept 5 gives index 2. The list must have an entry, or at() throws.
    const int i = Mathf::Clamp(CurrentConcept() - 1, 0, static_cast<int>(gm.trunkPrefabs.size()) - 1);
    return gm.trunkPrefabs.at(static_cast<std::size_t>(i));
}

const Prefab& TrunkLine::GetCurrentBranchPrefab() {
    const int conceptNow = Mathf::Clamp(CurrentConcept() - 1, 0, static_cast<int>(gm.branchPackAll.size()) - 1);
    const std::vector<Prefab>& items = gm.branchPackAll.at(static_cast<std::size_t>(conceptNow))->items;
    int index = 0;
    // A single variant is taken as it is, since the loop would wait forever for another index.
    // With more, the draw is repeated until it differs from the last index used: with 3 variants
    // and a last index of 1, the result is 0 or 2.
    if (items.size() != 1) {
        do {
            index = Random::Range(0, static_cast<int>(items.size()));
        } while (index == gm.mLastIndexForGrabBranch);
    }
    gm.mLastIndexForGrabBranch = index;
    // The templates are builders: every branch comes out with its colliders on, so there is no
    // template collider to switch back on here.
    return items.at(static_cast<std::size_t>(index));
}

Routine TrunkLine::MakeFirstBlocks() {
    CleanOldTruck();
    gm.position = {0, 0, 0};
    // The trunks stand at x = 0 to 14 and none is dressed, so the run begins on a clear stretch.
    // They leave gm.position at x = 15 for RandomTrunkAndBranch.
    for (int i = 0; i < 15; ++i) {
        GameObject* trunk = Instantiate(GetCurrentTruck(), gm.position, QuaternionIdentity());
        gm.currentTrunk = trunk;
        gm.listTrunk.emplace_back(trunk);
        trunk->transform()->SetParent(gm.transform(), true);
        gm.position = trunk->transform()->position() + Vector3(1, 0, 0);
        co_await WaitForSeconds(0.05f);
    }
}

void TrunkLine::CleanOldTruck() {
    // Destroyed immediately, so that the old line is gone before MakeFirstBlocks lays a new one in
    // the same place. Entries whose trunk no longer exists are skipped.
    for (const Ref<GameObject>& trunk : gm.listTrunk)
        if (trunk) DestroyImmediate(trunk.get());
    gm.listTrunk.clear();
}

TrunkLine::PositionList TrunkLine::Fill3BranchPositions_NoOverlap(Vector3 forwarPos, Vector3 backPos, Vector3 upPos,
                                                                  Vector3 downPos) {
    PositionList list;
    list.reserve(4);
    // The side of the last branch is left out, so it stays free on this trunk whatever type is
    // drawn. With a last index of 2 (up), forward, back and down remain. Before the first branch
    // the index is 0, which leaves out forward.
    if (gm.m_lastFill3BranchPositionIndex != GameManager::INDEX_FORWARD) list.push_back(forwarPos);
    if (gm.m_lastFill3BranchPositionIndex != GameManager::INDEX_BACK) list.push_back(backPos);
    if (gm.m_lastFill3BranchPositionIndex != GameManager::INDEX_UP) list.push_back(upPos);
    if (gm.m_lastFill3BranchPositionIndex != GameManager::INDEX_DOWN) list.push_back(downPos);
    PositionList shuffled;
    shuffled.reserve(list.size());
    // Draws without putting back, so each position comes out once. The order matters to Branch3,
    // which places the whole list: its last entry becomes the side left out next time.
    while (!list.empty()) {
        const int i = Random::Range(0, static_cast<int>(list.size()));
        shuffled.push_back(list[static_cast<std::size_t>(i)]);
        list.erase(list.begin() + i);
    }
    return shuffled;
}

TrunkLine::ObjectType TrunkLine::CalNextProbabilityObject(bool objectMakeForce) {
    ObjectType result;
    if (objectMakeForce) {
        // A forced draw has no coin, and its range is the sum of the branch weights. On level 4
        // these are 20000, 10000 and 2000: below 20000 gives one branch, below 30000 two, and the
        // rest up to 31999 three.
        const int w1 = static_cast<int>(std::ceil(gm.oneBranchFrequency * 1000.0f));
        const int w2 = static_cast<int>(std::ceil(gm.twoBranchFrequency * 1000.0f));
        const int w3 = static_cast<int>(std::ceil(gm.threeBranchFrequency * 1000.0f));
        const int r = Random::Range(0, w1 + w2 + w3);
        if (r < w1)
            result = ObjectType::Branch1;
        else if (r < w1 + w2)
            result = ObjectType::Branch2;
        else if (r < w1 + w2 + w3)
            result = ObjectType::Branch3;
        else
            result = ObjectType::Empty;
    } else {
        const int c = static_cast<int>(std::ceil(gm.coinFrequency * 100.0f));
        const int w1 = static_cast<int>(std::ceil(gm.oneBranchFrequency * 100.0f));
        const int w2 = static_cast<int>(std::ceil(gm.twoBranchFrequency * 100.0f));
        const int w3 = static_cast<int>(std::ceil(gm.threeBranchFrequency * 100.0f));
        // The range is fixed, so whatever the weights do not cover is an empty trunk. On level 4,
        // 0 to 499 is a coin, up to 2499 one branch, up to 3499 two, up to 3699 three, and 3700 to
        // 9999 nothing.
        const int r = Random::Range(0, 10000);
        if (r < c)
            result = ObjectType::Gold;
        else if (r < c + w1)
            result = ObjectType::Branch1;
        else if (r < c + w1 + w2)
            result = ObjectType::Branch2;
        else if (r < c + w1 + w2 + w3)
            result = ObjectType::Branch3;
        else
            result = ObjectType::Empty;
    }
    // Two dressings in a row never both carry three branches. If step 12 did, step 13 is cut to
    // two, and since that is not noted as a three, step 14 may have three again. The start value
    // of -90 keeps the rule from touching the first one.
    if (result == ObjectType::Branch3 && gm.m_makeCount == gm.m_makeCount_branch3 + 1) result = ObjectType::Branch2;
    if (result == ObjectType::Branch3) gm.Update_SkipTrigger_Branch3();
    return result;
}

bool TrunkLine::CanMakeDashCoin() const {
    if (DashCoinCounter::count != 0) return false;
    if (ParentPlayerController::ins && ParentPlayerController::ins->isDash()) return false;
    // The score must be more than the interval past the last dash coin, and then one draw in two
    // says yes. The random draw comes last, so it is made only when the other conditions hold.
    return CurrentScore() > gm.m_lastScore_makeDashCoin + GameSetting::Score_Interval_MakeDashCoin &&
           Random::Range(0, 2) == 0;
}

int TrunkLine::SideOf(const Vector3& offsetFromTrunk) {
    int best = 0;
    float bestDistance = 1e9f;
    // The nearest side wins instead of an exact match, so small rounding in the positions does no
    // harm. An offset of (0, 0.5, 0) is 0 from the up side and about 0.71 from forward.
    for (int i = 0; i < 4; ++i) {
        const float d = Distance(offsetFromTrunk, kSides[i].branch);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

Routine TrunkLine::RandomTrunkAndBranch() {
    co_await NextFrame();
    while (gm.mFsm.currentState == State::PLAY) {
        PlayerController* runner = gm.playerController.get();
        // No trunk is added during a roll: it is made square to the world and then hung under the
        // rolling root, so it would end up out of line with the others. The size limit frees up
        // again as MoveAllTrunk takes trunks off the front.
        const bool canAdd = runner && runner->isPlayerRunning && !runner->isRotatingTrunk && !runner->touchDisable &&
                            static_cast<int>(gm.listTrunk.size()) < gm.maxNumberOfTrunk;
        if (canAdd) {
            gm.count += 1;
            GameObject* trunk = Instantiate(GetCurrentTruck(), gm.position, QuaternionIdentity());
            gm.currentTrunk = trunk;
            trunk->transform()->SetParent(gm.transform(), true);
            gm.listTrunk.emplace_back(trunk);
            const Vector3 at = trunk->transform()->position();
            gm.position = at + Vector3(1, 0, 0);

            const int conceptNow = CurrentConcept();
            // Up to concept 3 the trunks counted 3, 6, 9 are dressed; from concept 4 on it is 2,
            // 4, 6, so the dressings come closer together.
            const bool dressed = conceptNow <= 3 ? gm.count % 3 == 0 : gm.count % 2 == 0;
            if (!dressed) {
                GameTrace::Emit(
                    "trunk",
                    {{"count", gm.count}, {"concept", conceptNow}, {"level", gm.m_lastDifficulty}, {"dressed", 0}});
            } else {
                // Has to come before the draw: both IsMakeForce and the rule on three branches in
                // a row expect this step to be counted already.
                gm.TryMakeSomeone();
                PositionList list = Fill3BranchPositions_NoOverlap(
                    at + kSides[GameManager::INDEX_FORWARD].branch, at + kSides[GameManager::INDEX_BACK].branch,
                    at + kSides[GameManager::INDEX_UP].branch, at + kSides[GameManager::INDEX_DOWN].branch);
                // Kept in a variable because PlaceDressing sets m_skipTrigger back to 0 with a
                // branch, and the trace further down needs the value the draw was made with.
                const bool forced = gm.IsMakeForce();
                const ObjectType type = CalNextProbabilityObject(forced);
                mPlacedSides.clear();
                mPlacedVariants.clear();
                mPlacedDash = false;
                PlaceDressing(type, list);
                if (GameTrace::isOpen()) {
                    auto join = [](const std::vector<int>& v, std::string& out) {
                        out.clear();
                        for (std::size_t i = 0; i < v.size(); ++i) {
                            if (i) out += ',';
                            out += std::to_string(v[i]);
                        }
                        if (out.empty()) out = "-";
                    };
                    join(mPlacedSides, mTraceSides);
                    join(mPlacedVariants, mTraceVariants);
                    GameTrace::Emit("trunk", {{"count", gm.count},
                                              {"concept", conceptNow},
                                              {"level", gm.m_lastDifficulty},
                                              {"dressed", 1},
                                              {"type", ObjectTypeName(type)},
                                              {"forced", forced},
                                              {"sides", mTraceSides},
                                              {"dash", mPlacedDash},
                                              {"variant", mTraceVariants}});
                }
            }
        }
        if (gm.mFsm.currentState != State::PLAY) break;
        co_await NextFrame();
    }
}

void TrunkLine::PlaceDressing(ObjectType type, PositionList& list) {
    Transform* trunk = gm.currentTrunk ? gm.currentTrunk->transform() : nullptr;
    // The cases for a coin and for one branch index the list with a random number, which needs at
    // least one entry.
    if (!trunk || list.empty()) return;
    const Vector3 at = trunk->position();
    switch (type) {
        // A coin does not reset m_skipTrigger, so a row of coins and empty trunks ends in a forced
        // branch.
        case ObjectType::Gold: {
            const Vector3 picked = list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
            const int side = SideOf(picked - at);
            // Asked once and kept, since the answer holds a random draw: a second call could
            // disagree with the first.
            const bool dash = CanMakeDashCoin();
            if (dash) gm.MadeDashCoin();
            GameObject* go =
                Instantiate(dash ? gm.m_dashCoin : gm.coin, picked + kSides[side].coinOffset, QuaternionIdentity());
            go->transform()->SetParent(trunk, true);
            mPlacedSides.push_back(side);
            mPlacedDash = dash;
            break;
        }
        case ObjectType::Branch1:
            gm.MakeSomeBranch();
            PlaceBranch(list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))]);
            break;
        case ObjectType::Branch2:
            gm.MakeSomeBranch();
            // Three sides come in and the loop stops with one left, so two branches are placed.
            // Erasing the side just used keeps the second branch off it.
            while (list.size() >= 2) {
                const int i = Random::Range(0, static_cast<int>(list.size()));
                const Vector3 picked = list[static_cast<std::size_t>(i)];
                if (picked == Vector3(0, 0, 0)) continue;
                PlaceBranch(picked);
                list.erase(list.begin() + i);
            }
            break;
        case ObjectType::Branch3:
            gm.MakeSomeBranch();
            // All three listed sides are taken; the one Fill3BranchPositions_NoOverlap left out is
            // the runner's only gap.
            for (const Vector3& p : list) PlaceBranch(p);
            break;
        case ObjectType::Empty: break;
    }
}

void TrunkLine::PlaceBranch(const Vector3& at) {
    Transform* trunk = gm.currentTrunk->transform();
    // The list is shuffled and carries positions without their side, so the side is worked out
    // again from the offset to the trunk. gm.currentTrunk must be set, which PlaceDressing has
    // checked.
    const int side = SideOf(at - trunk->position());
    const Prefab& prefab = GetCurrentBranchPrefab();
    GameObject* branch = Instantiate(prefab, at, Euler(kSides[side].euler));
    gm.currentBranchPrefab = branch;
    // With several branches on a trunk each overwrites the one before, so the last one placed
    // decides which side the next dressing leaves out.
    gm.Set_LastBranchPositionIndex(side);
    branch->transform()->SetParent(trunk, true);
    mPlacedSides.push_back(side);
    mPlacedVariants.push_back(gm.mLastIndexForGrabBranch);
}

Routine TrunkLine::MoveAllTrunk() {
    // Used only once the state has left PLAY, to walk the list from its start without removing
    // entries.
    std::size_t i = 0;
    for (;;) {
        PlayerController* runner = gm.playerController.get();
        if (runner && runner->isPlayerRunning) {
            if (gm.mFsm.currentState == State::PLAY) {
                if (!gm.listTrunk.empty() && gm.parentPlayer) {
                    // The list runs in the order of x, so only its front can be the next to go. A
                    // trunk goes once the runner's carrier is more than 1 unit, one trunk's
                    // spacing, past it, at most one a frame.
                    GameObject* first = gm.listTrunk.front().get();
                    if (!first) {
                        // An entry whose trunk is already destroyed would otherwise block the
                        // front and keep those after it from being removed.
                        gm.listTrunk.erase(gm.listTrunk.begin());
                    } else if (gm.parentPlayer->transform()->position().x - first->transform()->position().x > 1.0f) {
                        // MoveOneTrunk takes the Ref by value, so it keeps its own hold on the
                        // trunk when the next line erases the entry.
                        gm.StartCoroutine(MoveOneTrunk(gm.listTrunk.front()));
                        gm.listTrunk.erase(gm.listTrunk.begin());
                    }
                }
            } else {
                if (i < gm.listTrunk.size()) gm.StartCoroutine(MoveOneTrunk(gm.listTrunk[i]));
                // The test for an empty list comes first because size() is unsigned, and size() -
                // 1 would wrap round to a huge number. With 15 trunks the pass with i = 14 is the
                // last.
                if (gm.listTrunk.empty() || i >= gm.listTrunk.size() - 1) {
                    // Ends the slides still under way, as every MoveOneTrunk looks at this flag
                    // each frame. The handle is emptied as well, so that Run does not stop a
                    // routine that has already ended.
                    gm.stopMoveTrunk = true;
                    mMoveAllTrunk = {};
                    co_return;
                }
                ++i;
            }
        } else {
            // While the runner stands still nothing is removed, and a walk through the list starts
            // again from its first trunk.
            i = 0;
        }
        co_await NextFrame();
    }
}

Routine TrunkLine::MoveOneTrunk(Ref<GameObject> trunk) {
    const double start = Time::time();
    // The field is shared, so writing 0 ends the slides of the other trunks too: their loops
    // compare against it every frame. This trunk skips the loop and is destroyed straight away.
    if (gm.IsGameOverState()) gm.trunkExistTime = 0.0f;  // restored by a continue
    // With the default settings a trunk slides back for 0.1 s at 20 units a second, about 2 units,
    // before it is destroyed.
    while (Time::time() - start < gm.trunkExistTime && !gm.stopMoveTrunk) {
        // Checked again after every wait, because the trunk may have been destroyed between two
        // frames.
        if (!trunk) co_return;
        Transform* t = trunk->transform();
        t->SetPosition(t->position() + Vector3(-gm.trunkMovingSpeed * Time::deltaTime(), 0, 0));
        co_await NextFrame();
    }
    if (trunk) Destroy(trunk.get());
}

}  // namespace loglark
