#pragma once
// RunCapture: keeps each run of a player's session in memory as a replay that plays that run
// alone (format 2). When the run's scene is about to be built it notes what the run starts
// from (RunStart: the rules' random stream, what the rules keep across scene loads, the stored
// values they read, the wall clock), then keeps the events from there on with frames counted
// from that scene's first; when the run ends in a death the replay is handed over whole.
//
//   PlaySession::Start(..., capture);   // the session installs it as the input source
//   capture->SetOnRun([](const loglark::RunSummary& run, std::string replay) { submit(...); });
//
// It only reads: the rules run exactly as without it. --replay of such a file restores the
// start (ApplyStart) before the first frame, so the run plays the same.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "game/rules/RunRecord.h"
#include "play/ReplayFile.h"

namespace loglark_play {

class RunCapture final : public engine::InputSource {
public:
    using OnRun = std::function<void(const loglark::RunSummary& run, std::string replay)>;

    // `base`: the version, data hash and seed every replay of the session carries. `scene`:
    // the scene a run starts in.
    RunCapture(ReplayHeader base, std::string scene);
    void SetOnRun(OnRun onRun) { mOnRun = std::move(onRun); }
    void SetInner(std::shared_ptr<engine::InputSource> inner) { mInner = std::move(inner); }
    engine::InputSource* inner() const { return mInner.get(); }

    // From the scene manager, before a scene is built.
    void SceneBuilding(const std::string& name);
    // From the run record, as each run ends.
    void RunEnded(const loglark::RunSummary& run);
    void Pump() override;

    bool capturing() const { return mCapturing; }

    // What the game holds now that a run starts from.
    static RunStart TakeStart();
    // Puts `start` in place: the store (already open, empty), the random stream, the kept values.
    static void ApplyStart(const RunStart& start);

private:
    void KeepFrame(std::int64_t frame, const std::vector<engine::InputEvent>& events);

    ReplayHeader mBase;
    std::string mScene;
    OnRun mOnRun;
    std::shared_ptr<engine::InputSource> mInner;
    bool mCapturing = false;
    ReplayHeader mHeader;
    std::int64_t mStartFrame = 0;  // the frame before the run's scene's first
    std::int64_t mKept = 0;        // session frames up to this one are kept
    std::string mEvents;
    std::vector<engine::InputEvent> mPlayable;
};

}  // namespace loglark_play
