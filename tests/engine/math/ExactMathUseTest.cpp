#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/SourceTree.h"

// What the rules compute must not depend on the C library: its sines, arc tangents,
// exponentials and logarithms (and glm's, which call them) differ in the last bit between
// glibc and the browser's musl. Only what is never read back may use them: sound, pixels
// painted for the screen, the GL backend, its test scene and the designers' plot. Everything else calls
// engine::exact (engine/math/ExactMath.h).

namespace fs = std::filesystem;

namespace {

const char* const kFolders[] = {"engine", "game", "play", "scenes", "content", "app", "web"};

bool Allowed(const std::string& path) {
    static const char* const kAllowed[] = {
        "engine/audio/",       // the mixer and resampler: sound only
        "content/audio/",      // instruments, effects and tunes: sound only
        "engine/backend/",     // the GL renderer, its shaders and textures: pixels only
        "engine/rendertest/",  // the renderer's test scene: pixels only
        "play/Plot",           // the difficulty report's picture
    };
    for (const char* a : kAllowed)
        if (path.rfind(a, 0) == 0) return true;
    return false;
}

}  // namespace

TEST(ExactMathUse, NoRuleCallsTheCLibrarysTranscendentalFunctions) {
    const std::string root = loglark_test::SourceDir();
    const std::regex call(
        R"((\bstd::|\bglm::|[^\w:.])(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|tgamma|lgamma)f?\s*\()"
        R"(|\bglm::(angleAxis|slerp|rotate|eulerAngles|perspective\w*|yaw|pitch|roll)\b)");
    std::vector<std::string> found;
    int files = 0;
    for (const char* folder : kFolders) {
        const fs::path dir = fs::path(root) / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (Allowed(rel)) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const std::string code = line.substr(0, line.find("//"));
                if (std::regex_search(code, call)) found.push_back(rel + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    EXPECT_GT(files, 100);  // the folders were found
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "calls of the C library's transcendental functions (use engine::exact):" << list;
}
