#pragma once
// TweenRunner: the pool of tween records and the clock that drives them. Internal to the
// tween library; game code goes through Tweens, Tween and Sequence.
//
// Records are pooled and never freed while the program runs, so a running tween costs no
// allocation per frame; a killed record goes back to the pool after the pass that saw it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace engine::detail {

class TweenRunner {
public:
    // A fresh top-level record with the default settings, already in the active list.
    static std::uint32_t Spawn(TweenKind kind);
    // The record behind a handle, or null when the handle is stale (killed, finished, reset).
    static TweenRecord* Find(std::uint32_t index, std::uint32_t generation);
    static TweenRecord& At(std::uint32_t index) { return *sRecords[index]; }

    // One pass of the frame for the tweens of that update type.
    static void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);

    // Fixes the start values now (From applies them before the first frame).
    static void Startup(TweenRecord& r);
    // Writes the value of the tween at `active` seconds into its loops (delay excluded).
    static void Apply(TweenRecord& r, double active);
    // Writes the start value.
    static void ShowStart(TweenRecord& r) { Write(r, EaseOf(r, 0.0f), 0); }
    // False once the tween's target (or its transform) has been destroyed.
    static bool TargetAlive(const TweenRecord& r);

    static void Kill(std::uint32_t index, bool complete);
    static void Complete(std::uint32_t index);
    static void Restart(std::uint32_t index, bool includeDelay);
    static void Goto(std::uint32_t index, float activeTime, bool andPlay);

    // Kills every top-level tween that `match` accepts; returns how many.
    static int KillWhere(const std::function<bool(const TweenRecord&)>& match, bool complete);
    // Visits every top-level tween that has not ended; returns how many `fn` accepted.
    static int ForEach(const std::function<bool(TweenRecord&)>& fn);

    // Sequence building. `start` is where on the sequence's timeline the child begins.
    static bool Nest(std::uint32_t sequence, std::uint32_t child, float start, bool prepend);
    static void AddCallback(std::uint32_t sequence, float start, TweenCallback callback);
    static void AddInterval(std::uint32_t sequence, float seconds, bool prepend);

    // Length of a tween from its first frame to its end, delay included (infinity for endless loops).
    static double FullDuration(const TweenRecord& r);
    static double ActiveDuration(const TweenRecord& r);

    static Ease defaultEase() { return sDefaultEase; }
    static void SetDefaultEase(Ease ease) { sDefaultEase = ease; }

    static void Reset();
    // True while a pass or a kill is running tween callbacks.
    static bool updating();
    static std::size_t poolSize() { return sRecords.size(); }

private:
    static bool GotoTime(std::uint32_t index, double time);
    static bool DriveSequence(std::uint32_t index, double from, double to);
    static bool Step(std::uint32_t index, double a, double b, bool includeStart);
    static void Rewind(std::uint32_t index);
    static void RewindChildren(TweenRecord& r);
    static void MarkKilled(std::uint32_t index, bool fireOnKill);
    static void Free(std::uint32_t index);
    static void Compact();
    static void DieWithTarget(std::uint32_t index);
    static Vector4 Read(const TweenRecord& r);
    static void Write(TweenRecord& r, float eased, int loopIndex);
    static float EaseOf(const TweenRecord& r, float t);

    static inline std::vector<std::unique_ptr<TweenRecord>> sRecords;
    static inline std::vector<std::uint32_t> sFree;
    static inline std::vector<std::uint32_t> sActive;
    static inline Ease sDefaultEase = Ease::OutQuad;
};

}  // namespace engine::detail
