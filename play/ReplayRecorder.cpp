/*
 * Turns the input each frame applied into text lines and hands them to an output file that is
 * committed at the end. Pump and Finish both go through WriteFrame, which filters with Playable,
 * queues with Write and sends with Flush. The first write error sticks: later text is dropped and
 * Finish returns false. Text goes out in call order, so WriteHeader must come before the first
 * Pump.
 */
#include "play/ReplayRecorder.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace loglark_play {

using engine::InputEvent;

std::shared_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& path, std::string& error) {
    auto file = engine::OutputFile::Create(path, error, "the recording");
    if (!file) return nullptr;
    return std::shared_ptr<ReplayRecorder>(new ReplayRecorder(std::move(file), path));
}

bool ReplayRecorder::WriteHeader(const ReplayHeader& header, std::string& error) {
    Write("# Loglark replay: play it with --replay " + mPath + "\n" + ReplayFile::HeaderText(header));
    Flush();
    error = mError;
    return !mFailed;
}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::Playable(const std::vector<InputEvent>& frame, std::vector<InputEvent>& out) {
    out.clear();
    bool afterFocusLoss = false;
    for (const InputEvent& e : frame) {
        // The flag survives a skip, so a whole run of releases and cancels is dropped: FocusLost,
        // KeyUp, PointerCancel, KeyDown, KeyUp leaves FocusLost, KeyDown, KeyUp.
        if (afterFocusLoss && (e.type == InputEvent::Type::KeyUp || e.type == InputEvent::Type::PointerCancel))
            continue;
        afterFocusLoss = e.type == InputEvent::Type::FocusLost;
        // Only focus loss cancels the mouse; keys without a name are keys the game cannot read.
        if (e.type == InputEvent::Type::PointerCancel && e.isMouse()) continue;
        if ((e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) &&
            engine::KeyCodeName(e.key).empty())
            continue;
        out.push_back(e);
    }
}

void ReplayRecorder::Pump() {
    // Input has not yet cleared the previous frame's events.
    WriteFrame(engine::Time::frameCount() - 1, engine::Input::frameEvents());
    if (mInner) mInner->Pump();
}

void ReplayRecorder::WriteFrame(std::int64_t frame, const std::vector<InputEvent>& events) {
    // A frame passed twice is written once. As mWritten starts at 0, a Pump in frame 1 passes 0
    // and writes nothing.
    if (!mFile || frame <= mWritten) return;
    mWritten = frame;
    if (events.empty()) return;
    Playable(events, mPlayable);
    if (mPlayable.empty()) return;
    std::string text;
    for (const InputEvent& e : mPlayable) text += ReplayFile::EventLine(frame, e) + "\n";
    Write(text);
    Flush();
}

void ReplayRecorder::Flush() {
    if (!mFile || mPending.empty()) return;
    if (!mFile->Write(mPending) && !mFailed) {
        mFailed = true;
        mError = mFile->error();
    }
    mPending.clear();
}

void ReplayRecorder::Write(const std::string& text) {
    if (mFailed || !mFile) return;
    mPending += text;
}

bool ReplayRecorder::Finish(std::string& error) {
    // The first Finish releases the file, so a second call only reports the same outcome again.
    if (!mFile) {
        error = mError;
        return !mFailed;
    }
    const std::int64_t last = engine::Time::frameCount();
    // Pump writes only up to the frame before, so the current one goes in here, ahead of the end
    // line.
    WriteFrame(last, engine::Input::frameEvents());
    Write(ReplayFile::EndLine(last) + "\n");
    Flush();
    std::string why;
    if (!mFile->Commit(why) && !mFailed) {
        mFailed = true;
        mError = why;
    }
    mFile.reset();
    error = mError.empty() ? mError : mError + "; no recording was kept";
    return !mFailed;
}

}  // namespace loglark_play
