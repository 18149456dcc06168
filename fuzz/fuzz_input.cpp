// Feeds arbitrary text to the scripted-input reader (--input FILE). A file is refused with a
// message naming its line, or read whole with its steps in file order and never going back in
// time or frames; the steps then play through the input system, which never reports a finger
// it does not have.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

namespace {

using loglark_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loglark_fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::ScriptedInput::Parse(text, "s", error);
    if (!script) {
        Check(error.rfind("s:", 0) == 0 && error.size() > 2 && error[2] >= '0' && error[2] <= '9');
        return 0;
    }
    int lines = 1;
    for (char c : text) lines += c == '\n';
    int lastLine = 0;
    double lastTime = 0;
    std::int64_t lastFrame = 0;
    bool late = false;
    for (const auto& step : script->steps()) {
        Check(step.line >= lastLine && step.line <= lines);
        lastLine = step.line;
        if (step.byFrame) {
            Check(step.frame >= lastFrame && step.frame >= 0);
            lastFrame = step.frame;
        } else {
            Check(step.time >= lastTime);
            lastTime = step.time;
        }
        late = late || (step.byFrame ? step.frame > 600 : step.time > 10.0);
    }
    if (late) return 0;

    // Ten seconds of frames deliver every step.
    engine::Time::Reset();
    engine::Input::Reset();
    auto shared = std::make_shared<engine::ScriptedInput>(std::move(*script));
    engine::Input::SetSource(shared);
    for (int frame = 0; frame <= 602; ++frame) {
        engine::Time::BeginFrame(1.0 / 60.0);
        engine::Input::BeginFrame();
        const auto& touches = engine::Input::touches();
        Check(static_cast<int>(touches.size()) == engine::Input::touchCount());
        for (int i = 0; i < engine::Input::touchCount(); ++i) Check(engine::Input::GetTouch(i).fingerId >= 0);
        if (engine::Input::quitRequested()) break;
    }
    Check(shared->finished() || engine::Input::quitRequested());
    engine::Input::Reset();
    return 0;
}
