#pragma once
// PUtil: the game's static toolbox: number and time texts, random choices (through the one
// engine generator), colours, text and version checks, 2D geometry, and object and transform
// helpers.
//
// Parsing functions throw std::invalid_argument naming the text; everything that takes an
// object or a transform does nothing (or answers none) when given null.

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Animator.h"
#include "game/Common.h"
#include "game/util/TimeSpan.h"

namespace loglark {

class PUtil {
public:
    PUtil() = delete;

    // ---- Numbers ----

    // Grouped by thousands with ",", no decimals: 1234567 -> "1,234,567", -1500 -> "-1,500".
    static std::string ToMoney(int v);
    static std::string ToMoney(long v);
    static std::string ToMoney(long long v);
    // A decimal number (blanks around it, a sign, "," groups and a fraction allowed), rounded
    // half away from zero to a whole number and grouped as above: "1234.5" -> "1,235".
    static std::string ToMoney(std::string_view v);

    // ---- Dates and times ----
    // Components and "whole" values are truncated toward zero. The Float… functions take a
    // NaN or an infinite t as 0, so a broken timer shows zeros rather than stopping the game.

    // Year (no leading zeros), month and day as two digits each, no separators: 20260105. A
    // date that is not on the calendar shows its fields as they are (2026-02-30: 20260230).
    static std::string ToStringDate(const std::chrono::year_month_day& date);
    template <class Duration>
    static std::string ToStringDate(std::chrono::local_time<Duration> dateTime) {
        return ToStringDate(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(dateTime)));
    }
    // "00:00" for nothing left; "1day 02:03" from a day on; "01:02:03" from an hour on;
    // else "02:03".
    static std::string ToDisplayTimeAuto(TimeSpan ts);
    // "mm:ss" of the minutes and seconds components, the seconds rounded up when there are
    // milliseconds; 60 rounded seconds make the next minute. Hours are not shown.
    static std::string TimeMinSec(TimeSpan timeSpan);
    // FloatToDayHourMin from a day (86400 s) on, else FloatToHourMinSec.
    static std::string FloatToDisplayTimeAuto(float t);
    // t rounded up to whole seconds: "1d 1h 1m " (note the trailing blank).
    static std::string FloatToDayHourMin(float t);
    // Whole hours (beyond 23 too), minutes and seconds: 3725 -> "01:02:05".
    static std::string FloatToHourMinSec(float t);
    // 3725 -> "01:02".
    static std::string FloatToHourMin(float t);
    // Whole minutes (beyond 59 too) and seconds: 125.7 -> "02:05".
    static std::string FloatToMinSec(float t);
    // 5.5 -> "05.50".
    static std::string FloatToTime_Sec(float t);
    // 5.26 -> "05.3".
    static std::string FloatToTime_XX_X(float t);
    // Negative t as 0, rounded to whole seconds: 2.6 -> "3s".
    static std::string FloatToSecXXs(float t);

    // ---- Random (engine::Random only) ----

    // True with v percent (per mille, per ten thousand).
    static bool IsChance100(int v);
    static bool IsChance1000(int v);
    static bool IsChance10000(int v);
    // An index drawn by the weights: r uniform in 0..total-1, the first index whose running
    // sum of weights is above r. Negative weights count as they are (such an index is never
    // drawn); 0 without a draw when the total is 0 or below or there are no weights.
    static int GrabIndex(std::span<const int> listChance);
    // A uniformly chosen element; the empty string, without a draw, for an empty list.
    static const std::string& GrabRnd(std::span<const std::string> list);
    // `count` characters of a-z and 0-9; none for a count of 0 or below.
    static std::string RankdomString(int count);
    // The first index whose element is >= v, else the last index; BadIndex (-1) for an
    // empty array.
    static int FindValue(std::span<const int> arry, int v);

    // ---- Colours ----

    // "RRGGBBAA" or "RRGGBB" (alpha 1), no "#"; white for any other length, and white too when
    // a character is not a hexadecimal digit.
    static Color MakeColorFromHex(std::string_view hex);
    static Color MakeColor(int r, int g, int b);
    static Color MakeWhiteColor(float alpha);
    static Color ChangeAlpha(Color c, float alpha);

    // ---- Texts and versions ----

    // True when the text holds any of  ~ ! @ # $ % ^ & * ( ) = + | \ / : ; ? " < > '
    static bool Letter_HasSpecialText(std::string_view txt);
    // "1, 2,3" -> {1, 2, 3}; a piece that is not a decimal integer (an empty one too) is
    // std::invalid_argument.
    static std::vector<int> ToIntArrySafe(std::string_view intDatas);
    // True when the server version is newer, part by part ("1.0.13" vs "1.0.9"). False when
    // it is not, and on any fault (a part that is not a number, a client with fewer parts).
    static bool HasNewVersion(std::string_view versionServer, std::string_view versionClient);

    // ---- Geometry ----

    // Degrees: 0 when vb lies straight above va, -90 when it lies to the right.
    static float Angle2D(Vector2 va, Vector2 vb);
    static float Angle2D(Vector2 vb);
    // World rotation about z toward `target` (x and y only).
    static void RotateTo(Transform* tn, Vector3 target);
    // The point of the segment start..end nearest to `point`.
    static Vector2 ShortestPointSegmentLine(Vector2 start, Vector2 end, Vector2 point);
    // (to.x, from.y, from.z).
    static Vector3 ProjectionX(Vector3 from, Vector3 to);
    // The window system's depth: |local z| truncated.
    static int UGUI_GetDepth(const Transform* tn);

    // ---- Objects and transforms ----
    // A missing resource path is engine::ResourceError naming the path.

    static GameObject* InstanceGameObject(std::string_view path);
    static GameObject* InstanceGameObject(const Prefab& resource, Vector3 position, Quaternion rotation);
    // Under `parent`, keeping the template's local placement.
    static GameObject* InstanceGameObject(std::string_view path, Transform* parent);
    static GameObject* InstanceGameObject(const Prefab& resource, Transform* parent);
    // At the root, local position zero and local scale one.
    static GameObject* InstanceGameObject(const Prefab& resource);

    // Local position zero, local scale one.
    static void InitTransform(Transform* transform);
    // Re-parent (world rotation kept), then local position zero and local scale one.
    static void InitTransform(Transform* transform, Transform* parent);
    static void SetParent(Transform* transform, Transform* parent);

    // An instance of `res` at world position `pos`, and its component of kind T (null when
    // it has none).
    template <class T>
    static T* CreateObject(const Prefab& res, Vector3 pos) {
        GameObject* go = Instantiate(res);
        go->transform()->SetPosition(pos);
        return go->GetComponent<T>();
    }
    // The first T on `tn` or on one of its parents, the top of the tree excepted: a root
    // (or null) gives none.
    template <class T>
    static T* FindRoot(Transform* tn) {
        for (Transform* t = tn; t && t->parent(); t = t->parent())
            if (T* c = t->template GetComponent<T>()) return c;
        return nullptr;
    }

    // Changes the flag only when the object exists and its own flag differs.
    static void SetActive(GameObject* object, bool b);
    // Every transform of the tree, `parent` first and inactive ones included, depth first.
    static std::vector<Transform*> GetAllChildTransfom(Transform* parent);
    // The first with exactly that name, or null.
    static Transform* FindByName(const std::vector<Transform*>& allTransform, std::string_view name);
    // The same over the tree of `parent` (itself included); without `withInactive`, objects
    // inactive in the hierarchy and everything under them are passed over.
    static Transform* FindByName(Transform* parent, std::string_view name, bool withInactive);
    static void LocalPositionZ_Zero(Transform* transform);
    // Every object of the tree, inactive ones included, onto `layer`.
    static void ChangeLayer(GameObject* object, int layer);
    // Destroys every child at once.
    static void DestroyChild(GameObject* object);

    // Switches every 3D (2D) collider of the tree, inactive ones included.
    static void EnableCollider(GameObject* object, bool enable);
    static void EnableCollider2D(GameObject* object, bool enable);
    // Switches off the emission of every active particle system in the tree.
    static void OffAllEmission(Transform* transform);
    // Length of the first clip of that name in the animator's controller, 0 when none.
    static float GetAnimationLength(const Animator* animator, std::string_view clipName);
    // The current state of the first layer has that name.
    static bool IsPlayingAnimator(const Animator* animator, std::string_view name);

    // Kills a tween or sequence without completing it and clears the handle.
    template <class Handle>
    static void KillTween(Handle& handle) {
        if (handle.IsActive()) handle.Kill(false);
        handle = Handle();
    }

    // Calls the callback with the arguments when it is set.
    static void Toss(const std::function<void()>& callback);
    static void Toss(const std::function<void(bool)>& callback, bool b);
    static void Toss(const std::function<void(int)>& callback, int v);
    static void Toss(const std::function<void(std::string, int)>& callback, const std::string& s, int v);
    static void Toss(const std::function<void(double)>& callback, double v);
};

}  // namespace loglark
