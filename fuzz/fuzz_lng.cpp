// Feeds arbitrary text to the language-table parser and loader. Faults must come out as
// DataError; a loaded table must answer every id of the file with its last text.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Lng.h"
#include "game/data/DataError.h"

using namespace loglark;

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlayerPrefs::OpenInMemory();
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<int, std::string> last;
    try {
        for (auto& e : Chart_Lng::Parse(text, "fuzz")) {
            Check(e.text.find('\t') == std::string::npos && e.text.find('\r') == std::string::npos);
            Check(e.line >= 1);
            last[e.id] = e.text;
        }
    } catch (const DataError&) {
        last.clear();
    }

    Chart_Lng::Clear();
    engine::Resources::RegisterText("Chart/lng_en", text);
    try {
        Chart_Lng::Read();
        Check(Chart_Lng::texts().size() == last.size());
        for (const auto& [id, t] : last) Check(Chart_Lng::GetText(id) == t);
    } catch (const DataError&) {
        // A file that does not parse leaves the table empty and unloaded.
        Check(last.empty() && Chart_Lng::texts().empty() && Chart_Lng::lastLanguage() == -1);
    }
    return 0;
}
