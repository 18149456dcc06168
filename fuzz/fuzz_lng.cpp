// Feeds arbitrary text to the language-table parser and loader, and every text it yields to the
// formatter and the checks. Faults must come out as DataError; a loaded table must answer every
// id of the file with its last text; every text read is UTF-8; formatting a text never throws,
// and gives what the strict formatter gives whenever that one finds no fault.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/Chart_Lng.h"
#include "game/data/DataCheck.h"
#include "game/data/DataError.h"
#include "game/data/Utf8Check.h"
#include "game/util/Format.h"

using namespace loglark;

namespace {
using loglark_fuzz::Check;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlayerPrefs::OpenInMemory();
    loglark_fuzz::SilenceLog();  // faulty patterns are expected here
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<int, std::string> last;
    try {
        std::vector<DataError> warnings;
        auto entries = Chart_Lng::Parse(text, "fuzz", &warnings);
        for (const auto& w : warnings) Check(w.line() >= 1);
        for (auto& e : entries) {
            Check(e.text.find('\t') == std::string::npos && e.text.find('\r') == std::string::npos);
            Check(e.line >= 1);
            Check(!FindUtf8Fault(e.text));
            const FormatArg args[] = {FormatArg(7), FormatArg("x"), FormatArg(2.5)};
            const std::string shown = FormatArgs(e.text, args);
            try {
                Check(FormatArgsStrict(e.text, args) == shown);
            } catch (const FormatError&) {
            }
            last[e.id] = e.text;
        }
        (void)FindLanguageProblems(entries, "fuzz");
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
