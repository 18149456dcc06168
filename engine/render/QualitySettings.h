#pragma once
// QualitySettings: the picture quality the game asks of the backend, and what a frame cost the
// backend that drew it (so the game can choose a quality the machine keeps up with).
//
// Anti-aliasing is a sample count: 0 (off), 2 or 4. Until the game sets one the backend keeps
// its own default. The backend takes a change at its next frame.

namespace engine {

class QualitySettings {
public:
    static constexpr int kLevels[3] = {0, 2, 4};

    // -1 until set: the backend's own default.
    static int antiAliasing() { return sAntiAliasing; }
    // Any count is taken to the nearest level at or below it (1 is off, 3 is 2, 8 is 4).
    static void SetAntiAliasing(int samples) { sAntiAliasing = Level(samples); }
    static int Level(int samples) { return samples >= 4 ? 4 : samples >= 2 ? 2 : 0; }

    // Seconds the last frame kept the machine busy: from the end of the one before to the end
    // of its showing, the backend's own wait for the frame rate left out. 0 when the backend
    // does not measure (headless, a fixed step). `synced`: the showing waited for the display,
    // so a frame that keeps up costs about a whole display period.
    static double lastFrameCost() { return sLastFrameCost; }
    static bool lastFrameSynced() { return sLastFrameSynced; }
    static void NoteFrameCost(double seconds, bool synced) {
        sLastFrameCost = seconds;
        sLastFrameSynced = synced;
    }

    // Back to the backend's defaults (tests).
    static void Reset() {
        sAntiAliasing = -1;
        sLastFrameCost = 0.0;
        sLastFrameSynced = false;
    }

private:
    static inline int sAntiAliasing = -1;
    static inline double sLastFrameCost = 0.0;
    static inline bool sLastFrameSynced = false;
};

}  // namespace engine
