/*
 * Scans a text for markup and cuts it into runs of one look. Parse walks the bytes and asks
 * ReadTag about each "<"; an accepted tag first flushes the text before it through AppendText and
 * then changes the Cursor through Apply. The Cursor holds the open tags and lives for one Parse
 * call, so nothing is shared between calls. Refused tags are not errors: their characters simply
 * stay in the surrounding piece.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace engine {

namespace {

// Longest tag looked at; a "<" with no ">" within reach is plain text.
constexpr std::size_t kMaxTagLength = 64;

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color FromRgba(std::uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xff) / 255.0f, static_cast<float>((v >> 16) & 0xff) / 255.0f,
            static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char can hold
    // in UTF-8 text.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both its opening and its closing mark.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> ParseSize(std::string_view v) {
    v = Unquote(v);
    // Four characters at most, so n cannot overflow below. Leading zeros count: "0014" gives 14,
    // while "00014" is refused.
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > RichText::kMaxSize) return std::nullopt;
    return n;
}

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
    TagKind kind;
    bool closing = false;
    int size = 0;
    Color color{};
    std::size_t length = 0;  // bytes of the whole tag, "<" to ">"
};

// The tag at text[at] (which is '<'), if it is one this parser knows and its value is good.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    const std::size_t limit = std::min(text.size(), at + kMaxTagLength);
    // Stopping at a second "<" lets the caller retry from there: in "<<b>" the first "<" is text
    // and the second starts a tag. The ">" must be among the 64 bytes counted from "<".
    std::size_t end = at + 1;
    while (end < limit && text[end] != '>' && text[end] != '<' && text[end] != '\n') ++end;
    if (end >= limit || text[end] != '>') return std::nullopt;
    std::string_view body = text.substr(at + 1, end - at - 1);
    Tag tag;
    tag.length = end - at + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body;
    std::string_view value;
    const std::size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
    }
    // Kept apart from an empty value, so that "<b=>" is refused while "<b>" is accepted.
    const bool hasValue = eq != std::string_view::npos;
    if (EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "i")) {
        if (hasValue) return std::nullopt;
        tag.kind = EqualsIgnoreCase(name, "b") ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (EqualsIgnoreCase(name, "size")) {
        tag.kind = TagKind::Size;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        // A bare "<size>" arrives here with an empty value, which ParseSize refuses, so it is
        // shown as text.
        auto n = ParseSize(value);
        if (!n) return std::nullopt;
        tag.size = *n;
        return tag;
    }
    if (EqualsIgnoreCase(name, "color")) {
        tag.kind = TagKind::Color;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        if (!RichText::ParseColor(Unquote(value), tag.color)) return std::nullopt;
        return tag;
    }
    return std::nullopt;
}

// The tags open at one point of the text. Sizes and colours are stacks, because closing one brings
// back the value outside it; bold and italic need only a depth, so "<b><b>x</b>y" keeps y bold.
// Each kind is tracked by itself, so tags of different kinds may overlap without nesting.
struct Cursor {
    std::vector<int> sizes;
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;

    FontStyle style() const {
        if (bold > 0 && italic > 0) return FontStyle::BoldAndItalic;
        if (bold > 0) return FontStyle::Bold;
        if (italic > 0) return FontStyle::Italic;
        return FontStyle::Normal;
    }
};

bool IsOpen(TagKind kind, const Cursor& c) {
    switch (kind) {
        case TagKind::Bold: return c.bold > 0;
        case TagKind::Italic: return c.italic > 0;
        case TagKind::Size: return !c.sizes.empty();
        case TagKind::Color: return !c.colors.empty();
    }
    return false;
}

// A closing tag needs an open one of its kind: pop_back on an empty vector is undefined and a
// depth would go negative. Parse checks IsOpen before calling.
void Apply(const Tag& tag, Cursor& c) {
    switch (tag.kind) {
        case TagKind::Bold: c.bold += tag.closing ? -1 : 1; break;
        case TagKind::Italic: c.italic += tag.closing ? -1 : 1; break;
        case TagKind::Size:
            if (tag.closing)
                c.sizes.pop_back();
            else
                c.sizes.push_back(tag.size);
            break;
        case TagKind::Color:
            if (tag.closing)
                c.colors.pop_back();
            else
                c.colors.push_back(tag.color);
            break;
    }
}

void AppendText(std::vector<TextRun>& out, std::string_view piece, const Cursor& c, int baseSize) {
    if (piece.empty()) return;
    TextRun look;
    look.size = c.sizes.empty() ? baseSize : c.sizes.back();
    look.style = c.style();
    look.hasColor = !c.colors.empty();
    if (look.hasColor) look.color = c.colors.back();
    // Joins pieces that a tag pair without effect had split: "a<b></b>c" comes out as the single
    // run "ac".
    if (!out.empty() && out.back().SameLook(look)) {
        out.back().text.append(piece);
        return;
    }
    look.text.assign(piece);
    out.push_back(std::move(look));
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return false;
        std::uint32_t v = 0;
        for (char ch : value) {
            const int d = HexDigit(ch);
            if (d < 0) return false;
            v = (v << 4) | static_cast<std::uint32_t>(d);
        }
        // Six digits get full alpha: "#ff8000" reads as 0xff8000 and becomes 0xff8000ff. Eight
        // digits fill the 32 bits exactly.
        if (value.size() == 6) v = (v << 8) | 0xffu;
        out = FromRgba(v);
        return true;
    }
    for (const auto& n : kNamedColors)
        if (EqualsIgnoreCase(value, n.name)) {
            out = FromRgba(n.rgba);
            return true;
        }
    return false;
}

// In "Hi <b>you</b>" the tag at 3 flushes "Hi " as normal and moves pieceStart to 6; the one at 9
// flushes "you" as bold and moves it to 13, the end, where the last piece is empty and dropped.
// The text must not view a string held in out, which is cleared first.
void RichText::Parse(std::string_view text, int baseSize, std::vector<TextRun>& out) {
    out.clear();
    Cursor cursor;
    std::size_t pieceStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        auto tag = ReadTag(text, i);
        // Not a tag, or a closing tag with nothing open to close: shown as text.
        if (!tag || (tag->closing && !IsOpen(tag->kind, cursor))) {
            // Only the "<" is stepped over and pieceStart stays, so it joins the next piece and
            // the characters after it are still searched for tags.
            ++i;
            continue;
        }
        // The text before the tag keeps the look it had; then the tag changes the look.
        AppendText(out, text.substr(pieceStart, i - pieceStart), cursor, baseSize);
        Apply(*tag, cursor);
        i += tag->length;
        pieceStart = i;
    }
    AppendText(out, text.substr(pieceStart), cursor, baseSize);
}

std::vector<TextRun> RichText::Parse(std::string_view text, int baseSize) {
    std::vector<TextRun> out;
    Parse(text, baseSize, out);
    return out;
}

void RichText::Plain(std::string_view text, int baseSize, std::vector<TextRun>& out) {
    out.clear();
    if (text.empty()) return;
    TextRun run;
    run.text.assign(text);
    run.size = baseSize;
    out.push_back(std::move(run));
}

std::string RichText::StripTags(std::string_view text) {
    std::vector<TextRun> runs;
    // The base size is arbitrary, as only the runs' text is used. Malformed tags and unmatched
    // closing tags stay in the result.
    Parse(text, 1, runs);
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

}  // namespace engine
