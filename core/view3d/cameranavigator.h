// Mouse and key navigation of the 3D view, as functions of plain input
// events: wheel zoom about the mouse, left-button pan, right-button trackball
// rotation, keys for zoom and pan. The canvas translates its toolkit events
// into these structs and acts on the returned outcome (capture, release,
// refresh, pass the event on).
#pragma once

class Camera;

// One mouse event of the canvas: position in window pixels (y downwards) and
// the state of the buttons while it happened.
struct NavMouseInput {
    int x = 0;
    int y = 0;
    bool left_down = false;
    bool right_down = false;
    bool is_wheel = false;
    int wheel_rotation = 0; // as reported by the toolkit
    int wheel_delta = 0;    // rotation of one notch
};

// What the canvas does after a mouse event. The event is passed on to the
// default handling in every case.
struct NavMouseOutcome {
    bool capture_mouse = false;
    bool release_mouse = false;
    bool refresh = false;
};

// The keys the view understands; the canvas maps its key codes to these
// ("+" and keypad add to ZoomIn, "-" and keypad subtract to ZoomOut).
enum class NavKey { ZoomIn, ZoomOut, Left, Right, Up, Down, Other };

class CameraNavigator {
public:
    enum class Drag { None, Rotate, Pan };

    static constexpr float WHEEL_STEP = 0.1f;
    static constexpr float MIN_WHEEL_FACTOR = 0.1f;
    static constexpr float KEY_ZOOM_IN = 1.1f;
    static constexpr float KEY_ZOOM_OUT = 0.9f;
    static constexpr int KEY_PAN_PIXELS = 20;

    NavMouseOutcome on_mouse(Camera& camera, const NavMouseInput& input);
    // True when the key was used (refresh the canvas); false: pass it on.
    bool on_key(Camera& camera, NavKey key);

    Drag drag() const { return drag_; }

private:
    Drag drag_ = Drag::None;
    int prev_x_ = 0;
    int prev_y_ = 0;
};
