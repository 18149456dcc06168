#pragma once
// ReplayRecorder: writes a replay while the game runs. It is the installed input source: each
// frame it writes the events the previous frame applied (whatever made them: the window, a
// script, the bot), then pumps the source it wraps. The file is written after every frame that
// had events, so a recording cut short still holds everything up to then, in "<file>.partial";
// Finish puts it in place whole (engine::OutputFile).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/platform/OutputFile.h"
#include "play/ReplayFile.h"

namespace loglark_play {

class ReplayRecorder final : public engine::InputSource {
public:
    // Starts the file; null with `error` set when it cannot be written. A file already there is
    // replaced only by Finish.
    static std::shared_ptr<ReplayRecorder> Open(const std::string& path, std::string& error);
    // Written once the screen is known, before the first frame.
    bool WriteHeader(const ReplayHeader& header, std::string& error);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The source whose events are played (and so recorded); null for the window's alone.
    void SetInner(std::shared_ptr<engine::InputSource> inner) { mInner = std::move(inner); }
    engine::InputSource* inner() const { return mInner.get(); }

    void Pump() override;
    // Writes the last frame's events and the end line and puts the file in place. False, with
    // the reason (and no file), when any write failed.
    bool Finish(std::string& error);

    // The events of one frame that a replay must play: what focus loss makes of held keys and
    // pointers is left out, the replay's focus loss makes it again.
    static void Playable(const std::vector<engine::InputEvent>& frame, std::vector<engine::InputEvent>& out);

private:
    ReplayRecorder(std::unique_ptr<engine::OutputFile> file, std::string path)
        : mFile(std::move(file)), mPath(std::move(path)) {}
    void WriteFrame(std::int64_t frame, const std::vector<engine::InputEvent>& events);
    void Write(const std::string& text);
    void Flush();

    std::unique_ptr<engine::OutputFile> mFile;
    std::string mPath;
    std::string mPending;  // written at the next Flush
    std::shared_ptr<engine::InputSource> mInner;
    std::vector<engine::InputEvent> mPlayable;
    std::int64_t mWritten = 0;  // frames up to this one are in the file
    bool mFailed = false;
    std::string mError;
};

}  // namespace loglark_play
