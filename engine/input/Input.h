#pragma once
// Input: the pointer, touches and keys as the game reads them in a frame.
//
// Backends (and scripts) queue platform events with QueueEvent; BeginFrame, called first in
// every frame right after Time::BeginFrame (a script reads the frame's time), pumps the
// installed source, then applies everything queued since the previous frame in order. All of
// this is for the game thread only. Nothing is lost or doubled:
//   - a press and release within one frame give both GetMouseButtonDown and
//     GetMouseButtonUp in that frame (GetMouseButton tells the state at the frame's end);
//   - every event of the frame, in order, is in frameEvents() (the UI walks it, so two
//     taps within one frame are two clicks);
//   - a finger that goes down and up within one frame is reported Began in that frame and
//     Ended in the next, so that code polling touches sees both.
// Positions are screen pixels with the origin at the bottom-left.
//
// Touches also drive mouse button 0 and mousePosition (the first finger that goes down
// while no other finger is down is the primary one), so that pointer code works on phones.
// Backends must therefore not forward mouse events that the platform made up from touches.
//
// Losing focus releases every held key and button and cancels every touch (with KeyUp and
// PointerCancel events in frameEvents()), so that nothing stays stuck while the app is away.

#include <memory>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine {

class Input {
public:
    // ---- backend and frame loop ----

    static void QueueEvent(const InputEvent& event);
    // A source pumped at the start of every BeginFrame (a script or a replay); null removes it.
    static void SetSource(std::shared_ptr<InputSource> source);
    static InputSource* source();
    // Applies everything queued since the previous call. Called first in every frame.
    static void BeginFrame();
    // Back to the start-up state: nothing held, nothing queued, no source, focused (tests).
    static void Reset();

    // Screen size in pixels, for converting platform coordinates; 1280 x 720 until set.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    // Pixels with the origin at the top-left (as most platforms give them) to ours.
    static Vector2 FromTopLeft(Vector2 pixels);
    // Coordinates in 0..1 with the origin at the top-left (normalised touches) to pixels.
    static Vector2 FromNormalizedTopLeft(Vector2 normalized);

    // Whether touches drive mouse button 0 and mousePosition (on by default).
    static void SetSimulateMouseWithTouches(bool on);
    static bool simulateMouseWithTouches();

    // ---- game ----

    // Buttons 0 (left or primary finger), 1 (right), 2 (middle); other numbers read false.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The last pointer position in pixels (z is 0).
    static Vector3 mousePosition();

    static int touchCount();
    // The index-th touch of this frame; an index out of range is logged and gives a
    // Canceled touch with finger id -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or mouse button went down this frame / is held.
    static bool anyKeyDown();
    static bool anyKey();
    // The back key (Escape) went down this frame.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // This frame's events in the order they happened (including the releases and cancels
    // that losing focus brings).
    static const std::vector<InputEvent>& frameEvents();

    static bool hasFocus();
    // Focus was lost or gained this frame.
    static bool focusChanged();
    // A quit event has arrived (stays set).
    static bool quitRequested();
};

}  // namespace engine
