#pragma once
// ReplayRecorder: writes a replay while the game runs. It is the installed input source: each
// frame it writes the events the previous frame applied (whatever made them: the window, a
// script, the bot), then pumps the source it wraps. The file is flushed after every frame that
// had events, so a recording cut short still holds everything up to then.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "play/ReplayFile.h"

namespace loglark_play {

class ReplayRecorder final : public engine::InputSource {
public:
    // Creates the file; null with `error` set when it cannot be written.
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
    // Writes the last frame's events and the end line and closes the file. False, with the
    // reason, when any write failed.
    bool Finish(std::string& error);

    // The events of one frame that a replay must play: what focus loss makes of held keys and
    // pointers is left out, the replay's focus loss makes it again.
    static void Playable(const std::vector<engine::InputEvent>& frame, std::vector<engine::InputEvent>& out);

private:
    ReplayRecorder(std::FILE* file, std::string path) : mFile(file), mPath(std::move(path)) {}
    void WriteFrame(std::int64_t frame, const std::vector<engine::InputEvent>& events);
    void Write(const std::string& text);
    void Flush();

    std::FILE* mFile;
    std::string mPath;
    std::shared_ptr<engine::InputSource> mInner;
    std::vector<engine::InputEvent> mPlayable;
    std::int64_t mWritten = 0;  // frames up to this one are in the file
    bool mFailed = false;
    std::string mError;
};

}  // namespace loglark_play
