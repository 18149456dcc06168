#pragma once
// TrunkLine: the flow's line of trunks. It lays trunks along world x under the world root,
// dresses every second or third with branches, a coin or a dash coin by the difficulty of the
// map reached, and moves away and removes the trunks the runner has left behind (all of them,
// once the run is over).
//
// The line's settings and state are the flow's own members (GameManager's names, which the
// scene sets and the tests read); the line works on them and runs its routines on the flow, so
// that they stop with it.
//
//   TrunkLine line{flow};
//   co_await line.MakeFirstBlocks();     // the first fifteen, bare
//   line.Run();                          // extends and clears the line while the run lasts

#include <string>
#include <vector>

#include "game/Common.h"

namespace loglark {

class GameManager;

class TrunkLine {
public:
    // What one dressing step puts on a trunk.
    enum class ObjectType { Gold = 0, Branch1 = 1, Branch2 = 2, Branch3 = 3, Empty = 4 };
    // The sides' positions, from the pool: one list a dressed trunk.
    using PositionList = std::vector<Vector3, PoolAllocator<Vector3>>;

    explicit TrunkLine(GameManager& flow) : gm(flow) {}
    TrunkLine(const TrunkLine&) = delete;
    TrunkLine& operator=(const TrunkLine&) = delete;

    // Starts the line's two routines on the flow (a remover still clearing the old line after a
    // death is stopped first, or it would take a second trunk a frame).
    void Run();

    void ChangeDifficulty(int n);
    Routine MakeFirstBlocks();
    Routine RandomTrunkAndBranch();
    Routine MoveAllTrunk();
    Routine MoveOneTrunk(Ref<GameObject> trunk);
    void CleanOldTruck();
    const Prefab& GetCurrentTruck() const;
    const Prefab& GetCurrentBranchPrefab();
    PositionList Fill3BranchPositions_NoOverlap(Vector3 forwarPos, Vector3 backPos, Vector3 upPos, Vector3 downPos);
    ObjectType CalNextProbabilityObject(bool objectMakeForce);
    bool CanMakeDashCoin() const;

private:
    void PlaceDressing(ObjectType type, PositionList& list);
    void PlaceBranch(const Vector3& at);
    static int SideOf(const Vector3& offsetFromTrunk);

    GameManager& gm;
    Coroutine mMoveAllTrunk;
    // What the dressing step in progress placed, for the trace.
    std::vector<int> mPlacedSides;
    std::vector<int> mPlacedVariants;
    bool mPlacedDash = false;
    std::string mTraceSides;
    std::string mTraceVariants;
};

}  // namespace loglark
