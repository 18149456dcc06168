/*
 * Builds display texts for amounts, dates and timers, makes random picks, reads colours, number
 * lists and versions, and creates, searches and clears object trees. Nothing here carries state
 * from call to call except the engine's random generator, which the drawing functions advance.
 * Text goes through the small parsing helpers at the top, and float timers pass through Sane
 * before they become integers. Bad text is answered in two ways: ToMoney and ToIntArrySafe throw,
 * while MakeColorFromHex and HasNewVersion fall back to white and false. Tree walks use their own
 * stack instead of recursion, so a deep tree cannot exhaust the call stack.
 */
#include "game/util/PUtil.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/util/Format.h"

namespace loglark {

namespace {

// A fixed set of characters, so the answer does not depend on the locale, and a negative char
// needs no cast as it would with std::isspace.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    // Still a view into the caller's text, valid only as long as that text; all blanks leave an
    // empty view.
    return s;
}

std::string Quoted(std::string_view s) {
    std::string q = "\"";
    q.append(s);
    q += '"';
    return q;
}

// A decimal integer with blanks around it and an optional sign; nothing else.
bool ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    // std::from_chars takes a leading '-' but not a '+', so the plus is removed by hand. The check
    // after it stops "+-5" from being read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: ec catches a value outside int, and the end pointer catches trailing
    // characters. "12a" parses as 12 but stops early, so out may be written even though the answer
    // is false.
    return ec == std::errc() && end == s.data() + s.size();
}

// Seconds a timer text may be built from: NaN and infinities as 0, the rest kept inside
// what whole-second arithmetic can hold.
double Sane(float t) {
    if (!std::isfinite(t)) return 0.0;
    // Converting a floating value that does not fit to long long is undefined behaviour; inside
    // this limit the casts in the time functions stay defined.
    constexpr double kLimit = 1e12;
    return std::fmax(-kLimit, std::fmin(kLimit, static_cast<double>(t)));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- Numbers ----

namespace {
// "#,##0" of a whole number, written straight into the string: the coin counters change it on
// every coin, and an amount of coins fits the string's own buffer, so this makes no allocation.
std::string GroupedDigits(long long v) {
    // Negating in unsigned arithmetic also works for the lowest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long magnitude =
        v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    // The longest result has 19 digits, 6 commas and a sign, 26 characters in all.
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    int digits = 0;
    do {
        // Digits are written from the right, so a comma goes in before the 4th, 7th and so on:
        // 1234567 becomes 567, then ,567, then 4,567 and finally 1,234,567. The loop tests at its
        // end so that 0 still gives one digit.
        if (digits > 0 && digits % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (v < 0) *--p = '-';
    return std::string(p, end);
}
}  // namespace

std::string PUtil::ToMoney(int v) { return GroupedDigits(v); }
// With only the int and long long forms, a call with a long would be ambiguous.
std::string PUtil::ToMoney(long v) { return GroupedDigits(v); }
std::string PUtil::ToMoney(long long v) { return GroupedDigits(v); }

std::string PUtil::ToMoney(std::string_view v) {
    // Worked on the digits themselves: any length, no binary rounding.
    const std::string_view s = Trim(v);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::string whole;
    bool anyDigit = false;
    bool lastWasComma = false;
    for (; i < s.size() && s[i] != '.'; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            whole += c;
            anyDigit = true;
            lastWasComma = false;
        } else if (c == ',' && anyDigit && !lastWasComma) {
            // A comma needs a digit somewhere before it and may not follow another comma, but
            // group sizes are not checked: "12,34" is read as 1234 and comes out as "1,234".
            lastWasComma = true;
        } else {
            throw std::invalid_argument("not a number: " + Quoted(v));
        }
    }
    // Catches a comma that ends the whole part, as in "12," or "12,.5".
    if (lastWasComma) throw std::invalid_argument("not a number: " + Quoted(v));
    bool roundUp = false;
    if (i < s.size()) {  // the fraction
        ++i;
        bool first = true;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') throw std::invalid_argument("not a number: " + Quoted(v));
            // The first fraction digit alone decides the rounding: .49 goes down and .50 goes up.
            // The sign is kept apart, so the magnitude is what grows and "-2.5" gives "-3".
            if (first) roundUp = s[i] >= '5';
            first = false;
            anyDigit = true;
        }
    }
    // Refuses an empty text, a lone sign and a lone point. A digit on either side of the point is
    // enough: ".5" gives "1" and "5." gives "5".
    if (!anyDigit) throw std::invalid_argument("not a number: " + Quoted(v));

    // Leading zeros go, but the last digit stays, so "000" becomes "0".
    std::size_t lead = 0;
    while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
    whole.erase(0, lead);
    if (whole.empty()) whole = "0";
    if (roundUp) {
        // Carries the one through trailing nines: "999.5" turns 999 into 000, k reaches 0, and a 1
        // is put in front for "1,000". With "129.5" the carry stops at the 2 and gives 130.
        std::size_t k = whole.size();
        while (k > 0 && whole[k - 1] == '9') whole[--k] = '0';
        if (k == 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[k - 1];
    }
    std::string out;
    // Tested after rounding, so "-0.4" shows as "0" and not "-0".
    if (negative && whole != "0") out += '-';
    for (std::size_t p = 0; p < whole.size(); ++p) {
        out += whole[p];
        const std::size_t rest = whole.size() - 1 - p;
        if (rest > 0 && rest % 3 == 0) out += ',';
    }
    return out;
}

// ---- Dates and times ----

std::string PUtil::ToStringDate(const std::chrono::year_month_day& date) {
    // The fields as they are, valid date or not: a text for the screen is no place to stop.
    return Format("{0}{1:00}{2:00}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
}

std::string PUtil::ToDisplayTimeAuto(TimeSpan ts) {
    if (ts.TotalMilliseconds() <= 0) return "00:00";
    // From one day on the seconds are dropped. The tests run from the largest unit down, so each
    // later line can rely on the larger components being zero.
    if (ts.Days() >= 1) return Format("{0:0}day {1:00}:{2:00}", ts.Days(), ts.Hours(), ts.Minutes());
    if (ts.Hours() >= 1) return Format("{0:00}:{1:00}:{2:00}", ts.Hours(), ts.Minutes(), ts.Seconds());
    return Format("{0:00}:{1:00}", ts.Minutes(), ts.Seconds());
}

std::string PUtil::TimeMinSec(TimeSpan timeSpan) {
    if (timeSpan.TotalMilliseconds() <= 0) return "00:00";
    int minutes = timeSpan.Minutes();
    int seconds = timeSpan.Seconds();
    if (timeSpan.Milliseconds() > 0) ++seconds;
    // 1 min 59.2 s rounds to 60 seconds and shows "02:00". The minute is not carried further: 59
    // min 59.5 s shows "60:00".
    if (seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    return Format("{0:00}:{1:00}", minutes, seconds);
}

std::string PUtil::FloatToDisplayTimeAuto(float t) {
    // The choice is made on the unrounded value: 86399.5 is still below a day and shows
    // "23:59:59", as FloatToHourMinSec truncates while the day form rounds up.
    return Sane(t) >= 86400.0 ? FloatToDayHourMin(t) : FloatToHourMinSec(t);
}

std::string PUtil::FloatToDayHourMin(float t) {
    // Rounding up comes before the split, so 59.5 s becomes 60 and shows one minute instead of
    // none.
    const auto s = static_cast<long long>(std::ceil(Sane(t)));
    return Format("{0}d {1}h {2}m ", s / 86400, s / 3600 % 24, s / 60 % 60);
}

std::string PUtil::FloatToHourMinSec(float t) {
    // For 3725: 3725 / 3600 is 1 hour, 62 % 60 is 2 minutes, and 3725 % 60 is 5 seconds.
    const auto s = static_cast<long long>(std::trunc(Sane(t)));
    return Format("{0:00}:{1:00}:{2:00}", s / 3600, s / 60 % 60, s % 60);
}

std::string PUtil::FloatToHourMin(float t) {
    const auto m = static_cast<long long>(std::trunc(Sane(t) / 60.0));
    const long long h = m / 60;
    return Format("{0:00}:{1:00}", h, m - 60 * h);
}

std::string PUtil::FloatToMinSec(float t) {
    const double s = Sane(t);
    const auto m = static_cast<long long>(std::trunc(s / 60.0));
    return Format("{0:00}:{1:00}", m, static_cast<long long>(std::trunc(s)) % 60);
}

std::string PUtil::FloatToTime_Sec(float t) { return Format("{0:00.00}", static_cast<float>(Sane(t))); }

std::string PUtil::FloatToTime_XX_X(float t) { return Format("{0:00.0}", static_cast<float>(Sane(t))); }

std::string PUtil::FloatToSecXXs(float t) {
    const double s = Sane(t);
    return Format("{0:0s}", static_cast<float>(s < 0 ? 0.0 : s));
}

// ---- Random ----

bool PUtil::IsChance100(int v) { return Random::Range(0, 100) < v; }
// The draw is 0 to 999, so v = 25 hits on 25 of 1000 values. A v of 0 or below never hits, and
// 1000 or more always does.
bool PUtil::IsChance1000(int v) { return Random::Range(0, 1000) < v; }
bool PUtil::IsChance10000(int v) { return Random::Range(0, 10000) < v; }

// Weights {10, 0, 30} total 40: r of 0 to 9 gives index 0, 10 to 39 gives index 2, and index 1
// never raises the sum above r. With {5, -3, 4} the total is 6, the sums are 5, 2 and 6, and index
// 2 is left with r = 5 alone.
int PUtil::GrabIndex(std::span<const int> listChance) {
    // Running sums as they are, negative weights included: an index with a negative weight is
    // never drawn, and lowers the chances of those after it. No draw when the total is not
    // above 0.
    long long total = 0;
    // Summed in long long, since several int weights together can exceed an int.
    for (int w : listChance) total += w;
    if (total <= 0) return 0;
    long long r = 0;
    if (total <= std::numeric_limits<int>::max()) {
        r = Random::Range(0, static_cast<int>(total));
    } else {
        // Two statements: the operands of | may be evaluated in either order.
        const std::uint64_t high = Random::NextUInt();
        // Random::Range takes int bounds, so a larger total is served by two draws joined into 64
        // bits. This path advances the generator by two draws, which matters wherever a sequence
        // must repeat.
        const std::uint64_t wide = (high << 32) | Random::NextUInt();
        r = static_cast<long long>(wide % static_cast<std::uint64_t>(total));
    }
    long long sum = 0;
    for (std::size_t i = 0; i < listChance.size(); ++i) {
        sum += listChance[i];
        if (r < sum) return static_cast<int>(i);
    }
    return 0;  // not reached: the last running sum is the total, above r
}

const std::string& PUtil::GrabRnd(std::span<const std::string> list) {
    // The result is a reference, so the empty answer must outlive the call. For a filled list the
    // reference points into the caller's list and lasts only as long as that element.
    static const std::string kNone;
    if (list.empty()) return kNone;
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

std::string PUtil::RankdomString(int count) {
    static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out += kChars[static_cast<std::size_t>(Random::Range(0, static_cast<int>(kChars.size())))];
    return out;
}

// The first match in list order wins, so thresholds should ascend: in {10, 20, 30} a v of 15 gives
// 1, and 99 gives the last index, 2.
int PUtil::FindValue(std::span<const int> arry, int v) {
    for (std::size_t i = 0; i < arry.size(); ++i)
        if (arry[i] >= v) return static_cast<int>(i);
    return static_cast<int>(arry.size()) - 1;
}

// ---- Colours ----

Color PUtil::MakeColorFromHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return Colors::white;
    // Alpha starts at 1 and is overwritten only when there is a fourth pair of digits. "FF8000"
    // gives 1, 128/255 and 0, with alpha 1.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
        const int hi = HexDigit(hex[2 * k]);
        const int lo = HexDigit(hex[2 * k + 1]);
        if (hi < 0 || lo < 0) return Colors::white;  // not a colour: as for a wrong length
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

// Components are not clamped: a value above 255 gives a channel above 1.
Color PUtil::MakeColor(int r, int g, int b) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}

Color PUtil::MakeWhiteColor(float alpha) { return Color(1.0f, 1.0f, 1.0f, alpha); }

Color PUtil::ChangeAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// ---- Texts and versions ----

bool PUtil::Letter_HasSpecialText(std::string_view txt) {
    static constexpr std::string_view kSpecial = "~!@#$%^&*()=+|\\/:;?\"<>'";
    // Guards the escaped literal: an edit that changes the number of characters stops the build
    // until the count is changed too.
    static_assert(kSpecial.size() == 23);
    return txt.find_first_of(kSpecial) != std::string_view::npos;
}

std::vector<int> PUtil::ToIntArrySafe(std::string_view intDatas) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = intDatas.find(',', start);
        const std::string_view piece =
            intDatas.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int v = 0;
        // An empty text is one empty piece, so it throws, and so does a trailing comma as in
        // "1,2,".
        if (!ParseInt(piece, v))
            throw std::invalid_argument("not an integer: " + Quoted(piece) + " in " + Quoted(intDatas));
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Parts are compared as numbers, because as text "13" would sort before "9". When all the server's
// parts are equal the answer is false, so "1.2" is not newer than "1.2.5".
bool PUtil::HasNewVersion(std::string_view versionServer, std::string_view versionClient) {
    auto split = [](std::string_view s) {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = s.find('.', start);
            parts.push_back(s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
        return parts;
    };
    const auto server = split(versionServer);
    const auto client = split(versionClient);
    for (std::size_t i = 0; i < server.size(); ++i) {
        if (i >= client.size()) return false;
        int s = 0;
        int c = 0;
        // Parts are parsed only as they are reached: "2.x" against "1.0" is already decided by 2 >
        // 1, and the x is never read.
        if (!ParseInt(server[i], s) || !ParseInt(client[i], c)) return false;
        if (s > c) return true;
        if (c > s) return false;
    }
    return false;
}

// ---- Geometry ----

float PUtil::Angle2D(Vector2 va, Vector2 vb) { return exact::Atan2(vb.x - va.x, vb.y - va.y) * -57.29578f; }

float PUtil::Angle2D(Vector2 vb) { return Angle2D(Vector2(0.0f, 0.0f), vb); }

void PUtil::RotateTo(Transform* tn, Vector3 target) {
    if (!tn) return;
    const Vector3 p = tn->position();
    // Angle2D is 0 for straight up, so it is the object's local up axis that ends up pointing at
    // the target. Any tilt about x and y is replaced by 0.
    tn->SetRotation(Euler(0.0f, 0.0f, Angle2D(Vector2(p.x, p.y), Vector2(target.x, target.y))));
}

Vector2 PUtil::ShortestPointSegmentLine(Vector2 start, Vector2 end, Vector2 point) {
    const Vector2 d = end - start;
    const float len2 = glm::dot(d, d);
    // A segment of no length has no direction, and the division below would be by zero.
    if (len2 == 0.0f) return start;
    // How far along the segment the point projects, 0 at start and 1 at end. From (0,0) to (10,0),
    // the point (3,4) gives 30 / 100 = 0.3 and so (3,0); a point at x = -2 gives -0.2 and is held
    // at start.
    const float t = glm::dot(point - start, d) / len2;
    if (t < 0.0f) return start;
    if (t > 1.0f) return end;
    return start + t * d;
}

Vector3 PUtil::ProjectionX(Vector3 from, Vector3 to) { return Vector3(to.x, from.y, from.z); }

int PUtil::UGUI_GetDepth(const Transform* tn) {
    if (!tn) return 0;
    return static_cast<int>(std::fabs(tn->localPosition().z));
}

// ---- Objects and transforms ----

GameObject* PUtil::InstanceGameObject(std::string_view path) { return Instantiate(Resources::LoadPrefab(path)); }

GameObject* PUtil::InstanceGameObject(const Prefab& resource, Vector3 position, Quaternion rotation) {
    return Instantiate(resource, position, rotation);
}

GameObject* PUtil::InstanceGameObject(std::string_view path, Transform* parent) {
    return Instantiate(Resources::LoadPrefab(path), parent);
}

GameObject* PUtil::InstanceGameObject(const Prefab& resource, Transform* parent) {
    return Instantiate(resource, parent);
}

GameObject* PUtil::InstanceGameObject(const Prefab& resource) {
    GameObject* go = Instantiate(resource);
    // Overrides the position and scale stored in the template, which the other overloads leave
    // alone; its rotation stays.
    InitTransform(go->transform());
    return go;
}

void PUtil::InitTransform(Transform* transform) {
    if (!transform) return;
    transform->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    transform->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
}

void PUtil::InitTransform(Transform* transform, Transform* parent) {
    if (!transform) return;
    // The parent must be set first: the reset that follows is in local terms and has to count from
    // the new parent.
    transform->SetParent(parent);
    InitTransform(transform);
}

void PUtil::SetParent(Transform* transform, Transform* parent) { InitTransform(transform, parent); }

void PUtil::SetActive(GameObject* object, bool b) {
    // Compares the object's own flag, so an object hidden only through its parent still counts as
    // active here.
    if (object && object->activeSelf() != b) object->SetActive(b);
}

std::vector<Transform*> PUtil::GetAllChildTransfom(Transform* parent) {
    std::vector<Transform*> out;
    if (!parent) return out;
    std::vector<Transform*> stack{parent};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t);
        // Pushed from last to first so that they are popped in child order: a root with children B
        // and C, where B holds D, comes out as root, B, D, C.
        for (int i = t->childCount(); i-- > 0;) stack.push_back(t->GetChild(i));
    }
    return out;
}

Transform* PUtil::FindByName(const std::vector<Transform*>& allTransform, std::string_view name) {
    for (Transform* t : allTransform)
        if (t && t->name() == name) return t;
    return nullptr;
}

Transform* PUtil::FindByName(Transform* parent, std::string_view name, bool withInactive) {
    if (!parent) return nullptr;
    std::vector<Transform*> stack{parent};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed drops the whole branch. An inactive starting
        // object therefore gives null at once.
        if (!withInactive && !t->gameObject()->activeInHierarchy()) continue;
        if (t->name() == name) return t;
        for (int i = t->childCount(); i-- > 0;) stack.push_back(t->GetChild(i));
    }
    return nullptr;
}

void PUtil::LocalPositionZ_Zero(Transform* transform) {
    if (!transform) return;
    Vector3 p = transform->localPosition();
    p.z = 0.0f;
    transform->SetLocalPosition(p);
}

void PUtil::ChangeLayer(GameObject* object, int layer) {
    if (!object) return;
    for (Transform* t : GetAllChildTransfom(object->transform())) t->gameObject()->SetLayer(layer);
}

void PUtil::EnableCollider(GameObject* object, bool enable) {
    if (!object) return;
    for (Collider* c : object->GetComponentsInChildren<Collider>(true)) c->SetEnabled(enable);
}

void PUtil::EnableCollider2D(GameObject* object, bool enable) {
    if (!object) return;
    for (Collider2D* c : object->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(enable);
}

void PUtil::OffAllEmission(Transform* transform) {
    if (!transform) return;
    for (ParticleSystem* ps : transform->gameObject()->GetComponentsInChildren<ParticleSystem>(false))
        ps->emission.enabled = false;
}

float PUtil::GetAnimationLength(const Animator* animator, std::string_view clipName) {
    if (!animator || !animator->runtimeAnimatorController()) return 0.0f;
    return animator->runtimeAnimatorController()->GetClipLength(clipName);
}

bool PUtil::IsPlayingAnimator(const Animator* animator, std::string_view name) {
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void PUtil::DestroyChild(GameObject* object) {
    if (!object) return;
    Transform* t = object->transform();
    // Passes until none is left: a child's OnDestroy may add children of its own.
    while (t->childCount() > 0) {
        const int before = t->childCount();
        // Gathered before anything is destroyed, since destroying a child changes the list being
        // indexed. The test on each reference passes over those that no longer hold an object.
        std::vector<Ref<GameObject>> children;
        for (int i = 0; i < before; ++i) children.emplace_back(t->GetChild(i)->gameObject());
        for (const Ref<GameObject>& c : children)
            if (c) DestroyImmediate(c.get());
        // A pass that does not lower the count ends the loop, which could otherwise run forever
        // when each destroyed child adds another. Children may then remain on return.
        if (t->childCount() >= before) break;  // children already being destroyed end with their destroyer
    }
}

void PUtil::Toss(const std::function<void()>& callback) {
    // Calling an empty std::function throws std::bad_function_call, so an unset callback is
    // skipped here and in the overloads below.
    if (callback) callback();
}
void PUtil::Toss(const std::function<void(bool)>& callback, bool b) {
    if (callback) callback(b);
}
void PUtil::Toss(const std::function<void(int)>& callback, int v) {
    if (callback) callback(v);
}
void PUtil::Toss(const std::function<void(std::string, int)>& callback, const std::string& s, int v) {
    if (callback) callback(s, v);
}
void PUtil::Toss(const std::function<void(double)>& callback, double v) {
    if (callback) callback(v);
}

}  // namespace loglark
