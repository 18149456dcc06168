#pragma once
// ScriptedInput: timed input events for tests and replays, fed to Input when their time comes.
//
// Install it with Input::SetSource; Input::BeginFrame pumps it, after Time::BeginFrame has
// advanced the clock, so an event is applied in the first frame whose time has reached it.
//
// Text format, one event a line; "#" starts a comment, blank lines are skipped:
//   0.50 down 640 360           pointer (mouse button 0) pressed at pixel (640, 360)
//   0.55 move 650 360
//   0.60 up 650 360
//   1.00 tap 100 200            press and release in the same frame
//   1.20 down 100 200 finger 1  a finger instead of the mouse (also: up, move, cancel, tap)
//   1.30 down 10 10 button 1    another mouse button (0 left, 1 right, 2 middle)
//   2.0 key escape              key press and release (the back key); keydown / keyup NAME
//   @120 keydown space          "@N": at frame N (Time::frameCount) instead of a time
//   3.0 focus lost              focus lost / focus gained
//   4.0 quit
// Times are seconds on the unscaled clock since start-up. Events are delivered in file order:
// a line waits for the lines before it, and times (and frame numbers) may not go backwards.
// Positions are screen pixels with the origin at the bottom-left.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    struct Step {
        bool byFrame = false;
        double time = 0.0;       // when !byFrame
        std::int64_t frame = 0;  // when byFrame
        InputEvent event;
        int line = 0;  // source line, 0 for steps added in code
    };

    ScriptedInput() = default;

    // The whole text or nothing: on a bad line, `error` says "<source>:<line>: what" and the
    // result is empty.
    static std::optional<ScriptedInput> Parse(std::string_view text, std::string_view sourceName, std::string& error);
    static std::optional<ScriptedInput> LoadFile(const std::string& path, std::string& error);

    void Add(double time, const InputEvent& event);
    void AddAtFrame(std::int64_t frame, const InputEvent& event);

    // Queues every step that is due by the current unscaled time and frame.
    void Pump() override;
    // Starts again from the first step.
    void Rewind() { mNext = 0; }

    const std::vector<Step>& steps() const { return mSteps; }
    std::size_t delivered() const { return mNext; }
    bool finished() const { return mNext >= mSteps.size(); }

private:
    std::vector<Step> mSteps;
    std::size_t mNext = 0;
};

}  // namespace engine
