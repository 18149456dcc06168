/*
 * Decides what a run is made of, steers the engine's input and clock while it plays, and delivers
 * the output files and report afterwards. Prepare loads and checks the replay, opens the recording
 * and trace, pins the wall clock and fills most of the recording's header. Start completes that
 * header with the screen size and installs one input source, with the recorder or the capture
 * wrapped around the replay, bot or script. While the loop runs, a static callback finds the
 * session through sActive and counts the ended runs. Finish closes the files and takes down what
 * Start put into global state.
 */
#include "play/PlaySession.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Application.h"
#include "game/flow/GameManager.h"
#include "game/util/GameTrace.h"
#include "play/AutoPlayer.h"
#include "play/DataSetHash.h"
#include "play/ReplayRecorder.h"
#include "play/RunCapture.h"
#include "play/RunReport.h"

namespace loglark_play {

namespace {

namespace fs = std::filesystem;

// Compares resolved paths rather than text, so two spellings of one existing file match.
// weakly_canonical also takes a path whose last parts do not exist yet, as with an output still to
// be written. An empty name, which stands for an option not given, or a path that cannot be
// resolved counts as different.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec1, ec2;
    const fs::path pa = fs::weakly_canonical(a, ec1), pb = fs::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && pa == pb;
}

}  // namespace

PlaySession::~PlaySession() {
    // Just the session that is active takes down the shared callback; destroying one that was
    // never started must not silence another. After Finish both this test and mTraceOpen are
    // false, so a finished trace is not discarded.
    if (sActive == this) {
        sActive = nullptr;
        loglark::RunRecord::onRunEnded = nullptr;
    }
    // Stopped before Finish: nothing is put in place, what was there stays.
    if (mTraceOpen) loglark::GameTrace::Discard();
    mRecorder.reset();
}

bool PlaySession::Prepare(const PlayRequest& request, const std::string& dataDir, RunSettings& run,
                          std::string& error) {
    mRequest = request;
    if (!request.replay.empty()) {
        mReplay = ReplayFile::Load(request.replay, error);
        if (!mReplay) return false;
        const ReplayHeader& h = mReplay->header;
        // The version is compared before the data tables are hashed, so a mismatch is reported
        // without reading the data folder.
        if (h.gameVersion != engine::Application::version()) {
            error = request.replay + ": recorded with Loglark " + h.gameVersion + ", this is Loglark " +
                    engine::Application::version() + "; the run would not be the same";
            mReplay.reset();
            return false;
        }
        const auto hash = DataSetHash::Of(dataDir, error);
        if (!hash) {
            mReplay.reset();
            return false;
        }
        if (*hash != h.dataHash) {
            error = request.replay + ": recorded with other data tables (data " + h.dataHash + ", those in " + dataDir +
                    " are " + *hash + "); the run would not be the same";
            mReplay.reset();
            return false;
        }
        // The caller's own settings are overwritten, so the size, language and scene it goes on to
        // use are the recorded ones and not those of the command line.
        run.seed = h.seed;
        run.width = h.width;
        run.height = h.height;
        run.language = h.language;
        run.scene = h.scene;
        run.startMap = h.startMap;
        run.autoplayAccept = h.autoplayAccept;
    }
    // Copied after the replay's values have gone in: Start and Finish take the seed, start map and
    // bot setting from this copy.
    mRun = run;

    // These comparisons come before anything is opened for writing. SameFile is false for empty
    // names, so a session without these options passes straight through.
    if (SameFile(request.record, request.replay)) {
        error = "--record " + request.record + " would overwrite the replay being played";
        mReplay.reset();
        return false;
    }
    if (SameFile(request.trace, request.replay) || SameFile(request.trace, request.record)) {
        error = "--trace " + request.trace + " would overwrite the " +
                (SameFile(request.trace, request.replay) ? "replay being played" : "recording");
        mReplay.reset();
        return false;
    }

    // Neither file is put in place before Finish: stopping sooner leaves what was there.
    if (!request.record.empty()) {
        // The recorder has to exist before the privateStore() test further down, which is what
        // makes a plain recording pin its clock.
        mRecorder = ReplayRecorder::Open(request.record, error);
        if (!mRecorder) {
            mReplay.reset();
            return false;
        }
        if (!request.trace.empty() && !loglark::GameTrace::Open(request.trace, &error)) {
            mRecorder.reset();
            mReplay.reset();
            return false;
        }
        mTraceOpen = !request.trace.empty();
        auto hash = DataSetHash::Of(dataDir, error);
        if (!hash) {
            mRecorder.reset();
            if (mTraceOpen) loglark::GameTrace::Discard();
            mTraceOpen = false;
            return false;
        }
        mHeader.dataHash = *hash;
    } else if (!request.trace.empty()) {
        if (!loglark::GameTrace::Open(request.trace, &error)) {
            mReplay.reset();
            return false;
        }
        mTraceOpen = true;
    }

    // An ordinary session skips this block and keeps the running wall clock; a recording or a
    // replay gets a fixed starting moment.
    if (privateStore()) {
        using namespace std::chrono;
        if (mReplay) {
            engine::WallClock::Set(engine::WallClock::time_point(seconds(mReplay->header.clock)));
            engine::WallClock::SetUtcOffset(seconds(mReplay->header.utcOffset));
            // Recorded again, a replay keeps its clock.
            mHeader.clock = mReplay->header.clock;
            mHeader.utcOffset = mReplay->header.utcOffset;
        } else {
            // Whole seconds, so that the file holds the clock exactly.
            const auto now = floor<seconds>(engine::WallClock::Now());
            // Taken before the clock is set and then set explicitly, so the offset in the header
            // is the one the run plays under.
            const seconds offset = engine::WallClock::UtcOffset();
            engine::WallClock::Set(now);
            engine::WallClock::SetUtcOffset(offset);
            mHeader.clock = now.time_since_epoch().count();
            mHeader.utcOffset = static_cast<int>(offset.count());
        }
    }
    // Width and height are left out here because the real screen size is known only when Start is
    // called.
    mHeader.gameVersion = engine::Application::version();
    mHeader.seed = run.seed;
    mHeader.language = run.language;
    mHeader.scene = run.scene;
    mHeader.startMap = run.startMap;
    mHeader.autoplayAccept = run.autoplayAccept;
    if (request.captureRuns && !privateStore()) {
        auto hash = DataSetHash::Of(dataDir, error);
        if (!hash) {
            if (mTraceOpen) loglark::GameTrace::Discard();
            mTraceOpen = false;
            return false;
        }
        // A copy, so the session's own header stays as it is. Start map 0 and a false accept flag
        // are the values HeaderText writes no line for.
        ReplayHeader base = mHeader;
        base.dataHash = *hash;
        base.startMap = 0;
        base.autoplayAccept = false;
        // Runs start in the main scene, each one freshly loaded.
        mCapture = std::make_shared<RunCapture>(base, "Main");
    }
    // Success leaves no message behind, whatever the caller's string held before.
    error.clear();
    return true;
}

// A replay is settled first and returns on its own, so the defaults for bots, windows and
// recordings below do not touch it. A replay cut short with its last event at frame 300 runs 360
// frames without a window, and until the game ends with one.
std::int64_t PlaySession::FrameLimit(std::int64_t requested, bool window) const {
    if (mReplay) {
        std::int64_t end = -1;
        if (mReplay->endFrame) {
            end = *mReplay->endFrame;
        } else if (!window) {
            // Cut short: its events, and a second after the last.
            const auto& steps = mReplay->events.steps();
            end = (steps.empty() ? 0 : steps.back().frame) + 60;
        }
        // A request can shorten a replay but not stretch it: with an end at 500, a request for 100
        // gives 100 and one for 800 gives 500. When the end is open (-1), the request is taken as
        // it is.
        if (requested >= 0 && (end < 0 || requested < end)) return requested;
        return end;
    }
    std::int64_t limit = requested;
    // With no request, a windowless session stops after 600 frames. A bot with a run quota is
    // exempt, because OnRunEnded quits the program when the quota is reached.
    if (limit < 0 && !(mRequest.autoplay && mRequest.autoplayRuns > 0)) limit = window ? -1 : 600;
    // A recording stops where a replay could no longer play it.
    if (mRecorder && (limit < 0 || limit > ReplayFile::kMaxFrames)) limit = ReplayFile::kMaxFrames;
    return limit;
}

void PlaySession::Start(std::shared_ptr<engine::InputSource> script, int screenWidth, int screenHeight) {
    // Set before the callback is hooked up, since OnRunEnded does nothing without an active
    // session.
    sActive = this;
    mStarted = true;
    mRunsEnded = 0;
    loglark::RunRecord::onRunEnded = &PlaySession::OnRunEnded;

    // Through the map skip, with the map's start score.
    loglark::GameManager::startMapForTesting = mRun.startMap;

    std::shared_ptr<engine::InputSource> inner = std::move(script);
    // A later run's replay starts from what the run started from, before its scene is built.
    if (mReplay && mReplay->header.start) RunCapture::ApplyStart(*mReplay->header.start);
    if (mCapture) {
        // The listener is added once per process, however many sessions start. It looks up sActive
        // at each call instead of holding this session, so it serves a later session and does not
        // touch a destroyed one.
        static bool listening = false;
        if (!listening) {
            listening = true;
            engine::SceneManager::AddSceneBuildingListener([](const std::string& name) {
                if (sActive && sActive->mCapture) sActive->mCapture->SceneBuilding(name);
            });
        }
    }
    // A replay takes precedence over the bot, and either one replaces the script passed in.
    if (mReplay) {
        inner = std::make_shared<engine::ScriptedInput>(mReplay->events);
    } else if (mRequest.autoplay) {
        AutoPlayer::Settings s;
        s.seed = mRun.seed;
        s.acceptOffers = mRun.autoplayAccept;
        // The session and the input chain share one bot, so bot() shows the player that is
        // actually playing.
        mBot = std::make_shared<AutoPlayer>(s);
        inner = mBot;
    }
    // The recorder and the capture exclude each other, as Prepare makes a capture only when there
    // is no private store. With neither, and no inner source, the engine's current source stays in
    // place.
    if (mRecorder) {
        mHeader.width = screenWidth;
        mHeader.height = screenHeight;
        std::string ignored;  // a failed write is reported by Finish
        mRecorder->WriteHeader(mHeader, ignored);
        mRecorder->SetInner(inner);
        engine::Input::SetSource(mRecorder);
    } else if (mCapture) {
        mCapture->SetInner(inner);
        engine::Input::SetSource(mCapture);
    } else if (inner) {
        engine::Input::SetSource(inner);
    }
}

void PlaySession::OnRunEnded(const loglark::RunSummary& run) {
    PlaySession* s = sActive;
    if (!s) return;
    // Counted before the progress line is printed, so the first run reads as run 1.
    ++s->mRunsEnded;
    if (s->mCapture) s->mCapture->RunEnded(run);
    if (!s->mRequest.autoplay || s->mRequest.autoplayRuns <= 0) return;
    // Thousands of runs take a while: each one says it is done.
    std::cerr << "loglark: run " << s->mRunsEnded << " of " << s->mRequest.autoplayRuns << ": score " << run.score
              << ", map " << run.maps << ", " << (run.death.empty() ? "ended" : run.death + " death") << "\n";
    // At or above the quota, so a further run that ends before the loop has stopped asks to quit
    // again.
    if (s->mRunsEnded >= s->mRequest.autoplayRuns) engine::Application::Quit();
}

// The recording is closed first, then the trace, then the report is written. The report comes out
// even when a file failed, and the result reflects the files alone.
bool PlaySession::Finish(std::ostream& out, std::string& error) {
    bool ok = true;
    error.clear();
    if (mRecorder) {
        if (engine::Time::frameCount() >= ReplayFile::kMaxFrames)
            std::cerr << "loglark: the recording stopped at frame " << ReplayFile::kMaxFrames
                      << ", the longest a replay plays (a week at 60 frames a second)\n";
        ok = mRecorder->Finish(error);
        mRecorder.reset();
    }
    if (mTraceOpen) {
        std::string why;
        // Close stands on the left of the test so that the trace is closed even if the recording
        // has failed already; in that case the recording's error is the one kept.
        if (!loglark::GameTrace::Close(&why) && ok) {
            error = why;
            ok = false;
        }
        mTraceOpen = false;
    }
    if (mRequest.report)
        RunReport::Write(out, loglark::RunRecord::finished(), loglark::RunRecord::running(), mRun.seed,
                         engine::Time::frameCount());
    if (sActive == this) {
        sActive = nullptr;
        loglark::RunRecord::onRunEnded = nullptr;
    }
    // This is global state, so it is put back to 0 lest a later session in the same process
    // inherit the start map.
    loglark::GameManager::startMapForTesting = 0;
    return ok;
}

}  // namespace loglark_play
