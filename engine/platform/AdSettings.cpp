/*
 * Turns setting text into chances and times for two ad networks and holds the set in force. Text
 * from a file or an option list goes through Apply, which picks the network, to ApplyOne, which
 * picks the field and its parser. Both readers edit a copy, run Check on the finished copy and
 * assign it back only if nothing failed, so a refusal leaves the old settings whole. ForPlayer
 * lays the option over the file but installs nothing; that takes SetCurrent.
 */
#include "engine/platform/AdSettings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "engine/math/FloatChars.h"
#include "engine/platform/FolderFile.h"
#include "engine/platform/TextFields.h"

namespace engine {

namespace {

AdSettings gCurrent;

using textfields::Trim;

// The whole trimmed text must be one plain decimal number. The fixed format stops at an exponent,
// so "1e2" leaves "e2" unread and is refused by the ptr test; isfinite turns away "inf" and "nan",
// which parse without error.
bool Number(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Writes `out` only on success, so a refused value leaves the field as it was. Both ends, 0 and 1,
// are accepted.
bool Chance(std::string_view name, std::string_view value, double& out, std::string& why) {
    double v = 0;
    if (!Number(value, v) || v < 0.0 || v > 1.0) {
        why = std::string(name) + " wants a chance from 0 to 1, not " + textfields::Quote(value);
        return false;
    }
    out = v;
    return true;
}

constexpr double kLongest = 600.0;  // seconds: anything longer is a typing slip

// With `range`, "1-3" gives low 1 and high 3, while "2" gives 2 for both. Without it a dash is not
// split on and zero is refused. Neither output is touched on failure.
bool Seconds(std::string_view name, std::string_view value, double& low, double& high, bool range, std::string& why) {
    const std::string wanted =
        range ? " wants seconds from 0 to 600, or MIN-MAX, not " : " wants seconds above 0 and at most 600, not ";
    double a = 0, b = 0;
    const auto dash = range ? value.find('-') : std::string_view::npos;
    // The comma expression copies a to b once a single number has parsed, so the checks below
    // serve both forms. A leading minus is taken as the dash: "-1" splits into an empty text and
    // "1", and the empty half fails.
    bool ok = dash == std::string_view::npos ? Number(value, a) && (b = a, true)
                                             : Number(value.substr(0, dash), a) && Number(value.substr(dash + 1), b);
    ok = ok && a >= 0.0 && b >= 0.0 && a <= kLongest && b <= kLongest && (range || a > 0.0);
    if (!ok) {
        why = std::string(name) + wanted + textfields::Quote(value);
        return false;
    }
    // Only a split range gets here, since a single number made a and b equal; `dash` is therefore
    // a real position in the message below.
    if (a > b) {
        why = std::string(name) + " goes from " + textfields::Shown(Trim(value.substr(0, dash))) + " down to " +
              textfields::Shown(Trim(value.substr(dash + 1))) + ": the least comes first";
        return false;
    }
    low = a;
    high = b;
    return true;
}

// Names match exactly, case included. A new setting needs a branch here, a mention in the message
// below and a place in DescribeOne.
bool ApplyOne(AdBehaviour& b, std::string_view name, std::string_view value, std::string& why) {
    if (name == "fill") return Chance(name, value, b.fill, why);
    if (name == "fail") return Chance(name, value, b.fail, why);
    if (name == "silent") return Chance(name, value, b.silent, why);
    if (name == "close") return Chance(name, value, b.close, why);
    if (name == "showfail") return Chance(name, value, b.showFail, why);
    if (name == "banner") return Chance(name, value, b.banner, why);
    if (name == "delay") return Seconds(name, value, b.delayMin, b.delayMax, true, why);
    if (name == "length") {
        double unused = 0;
        return Seconds(name, value, b.length, unused, false, why);
    }
    why = "unknown setting " + textfields::Quote(name) +
          " (the settings: fill, fail, silent, close, showfail, delay, length, banner; first. or second. "
          "before one sets a single network)";
    return false;
}

// Six significant digits hide binary rounding, so a sum of 0.1 and 0.2 reads 0.3. ToChars writes
// no terminator, hence the length taken from res.ptr.
std::string Short(double v) {
    char buf[32];
    const auto res = ToChars(buf, buf + sizeof buf, v, std::chars_format::general, 6);  // as %g
    return std::string(buf, res.ptr);
}

std::string DescribeOne(const AdBehaviour& b) {
    return "fill=" + Short(b.fill) + " fail=" + Short(b.fail) + " silent=" + Short(b.silent) +
           " close=" + Short(b.close) + " showfail=" + Short(b.showFail) + " delay=" + Short(b.delayMin) + "-" +
           Short(b.delayMax) + " length=" + Short(b.length) + " banner=" + Short(b.banner);
}

}  // namespace

// The file and list readers ignore the result and look at `why` alone, so every failure must fill
// it and success must leave it untouched.
bool AdSettings::Apply(std::string_view name, std::string_view value, std::string& why) {
    name = Trim(name);
    value = Trim(value);
    if (value.empty()) {
        why = textfields::Quote(name) + " has no value";
        return false;
    }
    if (name.starts_with("first.")) return ApplyOne(first, name.substr(6), value, why);
    if (name.starts_with("second.")) return ApplyOne(second, name.substr(7), value, why);
    // Both or neither: a bad value must not leave the first network changed alone.
    AdBehaviour a = first, b = second;
    if (!ApplyOne(a, name, value, why) || !ApplyOne(b, name, value, why)) return false;
    first = a;
    second = b;
    return true;
}

bool AdSettings::Check(std::string& why) const {
    for (const auto& [label, b] : {std::pair<const char*, const AdBehaviour&>{"the first network", first},
                                   std::pair<const char*, const AdBehaviour&>{"the second network", second}}) {
        const double sum = b.fill + b.fail + b.silent;
        // Decimal fractions are inexact in binary, so the slack lets sums meant to be exactly 1
        // pass. The default fill of 1 counts too: setting only fail = 0.1 gives 1.1 and is
        // refused, unless fill is lowered as well.
        if (sum > 1.0 + 1e-9) {
            why = std::string("for ") + label + " fill, fail and silent add up to " + Short(sum) +
                  "; together they can be at most 1";
            return false;
        }
    }
    return true;
}

// Sums are checked after the last line, so the order of lines does not matter: fail = 0.1 may come
// before fill = 0.8.
bool AdSettings::ApplyFile(const std::filesystem::path& file, std::string& error) {
    std::string unreadable;
    const std::optional<std::string> read = FolderFile::Read(file, FolderFile::kSettingsMaxBytes, &unreadable);
    if (!read) {
        // An empty message is what tells a missing file from one that could not be read.
        if (unreadable.empty()) return true;  // no file: no settings
        error = unreadable;
        return false;
    }
    const std::string& text = *read;
    AdSettings next = *this;
    std::string bad;  // the first bad line's message: that line is the one named
    textfields::ForEachSettingLine(text, [&](int number, std::string_view line) {
        if (!bad.empty()) return;
        const auto eq = line.find('=');
        std::string why;
        if (eq == std::string_view::npos)
            why = textfields::Quote(line) + " is not name = value";
        else
            next.Apply(line.substr(0, eq), line.substr(eq + 1), why);
        if (!why.empty()) bad = file.string() + ":" + std::to_string(number) + ": " + why;
    });
    if (!bad.empty()) {
        error = bad;
        return false;
    }
    std::string why;
    if (!next.Check(why)) {
        error = file.string() + ": " + why;
        return false;
    }
    *this = next;
    return true;
}

bool AdSettings::CheckOption(std::string_view list, std::string& error) {
    // From nothing: only a list that asks for more than every load on its own is refused.
    AdSettings none;
    // The default fill of 1 would make a list holding just fail=0.1 add up to 1.1; from 0 it
    // passes.
    none.first.fill = none.second.fill = 0.0;
    return none.ApplyOption(list, error);
}

// Splits at each comma, so an empty list, a doubled comma or a trailing one yields an empty item
// and an error. A later setting overrides an earlier one of the same name.
bool AdSettings::ApplyOption(std::string_view list, std::string& error) {
    AdSettings next = *this;
    while (true) {
        const auto comma = list.find(',');
        const std::string_view item = Trim(list.substr(0, comma));
        std::string why;
        const auto eq = item.find('=');
        if (item.empty())
            why = "an empty setting";
        else if (eq == std::string_view::npos)
            why = textfields::Quote(item) + " is not name=value";
        else
            next.Apply(item.substr(0, eq), item.substr(eq + 1), why);
        if (!why.empty()) {
            error = "--ads: " + why;
            return false;
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    std::string why;
    if (!next.Check(why)) {
        error = "--ads: " + why;
        return false;
    }
    *this = next;
    return true;
}

std::string AdSettings::Describe() const {
    if (first == second) return "ads: " + DescribeOne(first);
    return "ads: first network " + DescribeOne(first) + "; second network " + DescribeOne(second);
}

const AdSettings& AdSettings::Current() { return gCurrent; }
void AdSettings::SetCurrent(const AdSettings& settings) { gCurrent = settings; }
void AdSettings::Reset() { gCurrent = AdSettings{}; }

// The file's settings must pass Check by themselves before the option is laid over them, so an
// option cannot rescue a file whose chances exceed 1. `out` is written only when both steps
// succeed.
bool AdSettings::ForPlayer(const std::filesystem::path& folder, std::string_view option, AdSettings& out,
                           std::string& error) {
    AdSettings s;
    if (!folder.empty() && !s.ApplyFile(folder / kFileName, error)) return false;
    if (!option.empty() && !s.ApplyOption(option, error)) return false;
    out = s;
    return true;
}

}  // namespace engine
