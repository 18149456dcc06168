// Feeds arbitrary text to the readers of the hand-written settings of the player's folder: the
// key = value reader (game-service.txt) and the ads' settings (ads.txt and --ads). A line that
// is not a setting is skipped with a warning naming the file and line, or refuses the file; what
// is read is what was written (keys in lower case, values without their blanks); written out
// again it reads back the same; ad settings that are taken are chances from 0 to 1 and delays from
// least to most, and settings that are refused change nothing.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using engine::AdBehaviour;
using engine::AdSettings;
using engine::SettingsFile;

namespace {

using loglark_fuzz::Check;

fs::path gFile;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

void CheckBehaviour(const AdBehaviour& b) {
    for (double chance : {b.fill, b.fail, b.silent, b.close, b.showFail, b.banner})
        Check(std::isfinite(chance) && chance >= 0 && chance <= 1);
    Check(b.fill + b.fail + b.silent <= 1 + 1e-9);
    Check(b.delayMin >= 0 && b.delayMin <= b.delayMax && b.delayMax <= 600);
    Check(b.length > 0 && b.length <= 600);
}

void CheckSettingsFile(std::string_view text) {
    const SettingsFile s = SettingsFile::Parse(text, "s.txt");
    for (const auto& w : s.warnings()) Check(w.rfind("s.txt:", 0) == 0);
    std::string written;
    for (std::size_t i = 0; i < s.entries().size(); ++i) {
        const auto& e = s.entries()[i];
        Check(!e.key.empty() && e.line >= 1);
        for (char c : e.key) Check(!(c >= 'A' && c <= 'Z') && !Blank(c) && c != '=' && c != '#');
        Check(e.value.find('\n') == std::string::npos && e.value.find('#') == std::string::npos);
        Check(e.value.empty() || (!Blank(e.value.front()) && !Blank(e.value.back())));
        for (std::size_t j = 0; j < i; ++j) Check(s.entries()[j].key != e.key);
        Check(s.Get(e.key) == e.value);
        Check(s.LineOf(e.key) == e.line);
        written += e.key + " = " + e.value + "\n";
    }
    const SettingsFile again = SettingsFile::Parse(written, "w.txt");
    Check(again.warnings().empty());
    Check(again.entries().size() == s.entries().size());
    for (std::size_t i = 0; i < again.entries().size(); ++i) {
        Check(again.entries()[i].key == s.entries()[i].key);
        Check(again.entries()[i].value == s.entries()[i].value);
    }
}

void CheckAdSettings(std::string_view text) {
    {
        std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
        out << text;
    }
    AdSettings fromFile;
    std::string error;
    if (fromFile.ApplyFile(gFile, error)) {
        Check(error.empty());
        CheckBehaviour(fromFile.first);
        CheckBehaviour(fromFile.second);
    } else {
        Check(error.rfind(gFile.string() + ":", 0) == 0);
        Check(fromFile == AdSettings{});
    }

    AdSettings fromOption;
    error.clear();
    if (fromOption.ApplyOption(text, error)) {
        CheckBehaviour(fromOption.first);
        CheckBehaviour(fromOption.second);
        AdSettings twice;
        std::string again;
        Check(twice.ApplyOption(text, again) && twice == fromOption);
    } else {
        Check(error.rfind("--ads: ", 0) == 0);
        Check(fromOption == AdSettings{});
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loglark_fuzz::SilenceLog();
    gFile = loglark_fuzz::ScratchPath("loglark-fuzz-ads", ".txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckSettingsFile(text);
    CheckAdSettings(text);
    return 0;
}
