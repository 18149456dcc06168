// Feeds arbitrary text to the chart parser and to the four tables, and runs the table checks on
// whatever loads. Faults in the data must come out as DataError, never as a crash, a hang or
// undefined behaviour; the getters must agree with one another; the checks never throw.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/ChartParser.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Reader.h"
#include "game/data/DataCheck.h"
#include "game/data/DataError.h"

using namespace loglark;

namespace {

using loglark_fuzz::Check;

std::vector<std::string> HeaderNames(std::string_view text) {
    std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = first.find('\t', start);
        names.emplace_back(first.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return names;
        start = tab + 1;
    }
}

void ReadEveryCell(std::string_view text) {
    ChartParser p;
    try {
        p.Parsing(text, "fuzz");
    } catch (const DataError&) {
        return;
    }
    for (const auto& w : p.warnings()) Check(w.line() >= 1);
    std::vector<std::string> keys = HeaderNames(text);
    keys.push_back("no such column");
    int rows = 0;
    while (p.Next()) {
        ++rows;
        for (const auto& k : keys) {
            std::string cell;
            try {
                cell = p.GetString(k);
            } catch (const DataError&) {
                continue;
            }
            Check(cell.find('\t') == std::string::npos && cell.find('\n') == std::string::npos &&
                  cell.find('\r') == std::string::npos);
            Check(p.GetBool(k) == (cell == "1"));
            try {
                int v = p.GetInt(k);
                Check(p.GetLong(k) == v);
            } catch (const DataError&) {
            }
            try {
                (void)p.GetFloat(k);
            } catch (const DataError&) {
            }
        }
    }
    Check(rows == p.rowCount());
    Check(!p.Next());
}

void ReadTables(const std::string& text) {
    using engine::Resources;
    for (const char* path : {Chart_Character::Path, Chart_Achievements::Path, Chart_Inapp::Path, Chart_Item::Path})
        Resources::RegisterText(path, text);
    try {
        Chart_Reader::ReadChart();
        Check(Chart_Item::Count() == static_cast<int>(Chart_Item::dic().size()));
        for (const auto& a : Chart_Achievements::dic()) {
            if (a.rewardType == ItemType::Character) Check(Chart_Character::dic().Contains(a.rewardValue));
            if (a.rewardType == ItemType::Item) Check(Chart_Item::dic().Contains(a.rewardValue));
        }
        (void)FindTableProblems();
    } catch (const DataError&) {
    }
    Chart_Character::Clear();
    Chart_Achievements::Clear();
    Chart_Inapp::Clear();
    Chart_Item::Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlayerPrefs::OpenInMemory();
    loglark_fuzz::SilenceLog();  // faulty patterns are expected here
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    // The language table is not what this target is about: give it one valid line.
    engine::Resources::RegisterText("Chart/lng_en", "1\tx\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ReadEveryCell(text);
    ReadTables(text);
    return 0;
}
