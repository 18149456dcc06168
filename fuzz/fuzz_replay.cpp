// Feeds arbitrary text to the replay reader. A file is refused with a message naming its line, or
// read whole; what is read, written out again by the recorder's own functions, reads back as the
// same header, events and end; and its events play through the input system without fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "fuzz/FuzzSupport.h"
#include "play/ReplayFile.h"

using loglark_play::ReplayFile;

namespace {

using loglark_fuzz::Check;

// A header word may keep a control character (a stray CR of "\r\r\n" line ends): the game then
// refuses the replay as another version's or scene's, and no writer makes such a file.
bool Writable(const std::string& word) {
    for (unsigned char c : word)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string Written(const ReplayFile& f) {
    std::string text = ReplayFile::HeaderText(f.header);
    for (const auto& step : f.events.steps()) text += ReplayFile::EventLine(step.frame, step.event) + "\n";
    if (f.endFrame) text += ReplayFile::EndLine(*f.endFrame) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loglark_fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto file = ReplayFile::Parse(text, "r", error);
    if (!file) {
        // Refused with the file's name and a line number.
        Check(error.rfind("r:", 0) == 0 && error.size() > 2 && error[2] >= '0' && error[2] <= '9');
        return 0;
    }
    Check(error.empty());

    if (!Writable(file->header.gameVersion) || !Writable(file->header.scene)) return 0;
    const std::string once = Written(*file);
    std::string again;
    const auto reread = ReplayFile::Parse(once, "w", again);
    Check(reread.has_value());
    Check(Written(*reread) == once);
    Check(reread->header.clock == file->header.clock && reread->header.utcOffset == file->header.utcOffset);

    // Played: the events of the first few seconds reach the input system in order.
    const auto& steps = file->events.steps();
    if (steps.empty() || steps.back().frame > 600) return 0;
    engine::Time::Reset();
    engine::Input::Reset();
    auto events = std::make_shared<engine::ScriptedInput>(file->events);
    engine::Input::SetSource(events);
    for (int frame = 0; frame <= steps.back().frame + 1; ++frame) {
        engine::Time::BeginFrame(1.0 / 60.0);
        engine::Input::BeginFrame();
        for (int i = 0; i < engine::Input::touchCount(); ++i) Check(engine::Input::GetTouch(i).fingerId >= 0);
    }
    Check(events->finished());
    engine::Input::Reset();
    return 0;
}
