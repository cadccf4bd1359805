/*
 * Turns mouse and key events into Camera calls and keeps the drag state between mouse events. A
 * press with no drag running starts one (the right button rotates, the left pans) and asks for
 * mouse capture. Later events with a button down move the camera by the change since the last
 * position. Releasing both buttons ends the drag and asks for release, while wheel and key events
 * act on the camera directly.
 */
#include "view3d/cameranavigator.h"

#include "view3d/camera.h"

NavMouseOutcome CameraNavigator::on_mouse(Camera& camera, const NavMouseInput& input)
{
    NavMouseOutcome out;
    bool dragging_step = false;
    if (input.left_down && input.right_down) {
        // Pressing the second button neither starts nor ends a drag.
        if (drag_ == Drag::None)
            return out;
        dragging_step = true;
    } else if (input.left_down || input.right_down) {
        if (drag_ != Drag::None) {
            dragging_step = true;
        } else {
            // The first press only records the position; the camera moves from the next event on.
            drag_ = input.right_down ? Drag::Rotate : Drag::Pan;
            out.capture_mouse = true;
            prev_x_ = input.x;
            prev_y_ = input.y;
        }
    } else if (drag_ != Drag::None) {
        drag_ = Drag::None;
        out.release_mouse = true;
    }

    if (dragging_step) {
        if (drag_ == Drag::Rotate)
            camera.rotate(input.x, input.y, prev_x_, prev_y_);
        else
            camera.pan(input.x - prev_x_, prev_y_ - input.y);
        out.refresh = true;
        prev_x_ = input.x;
        prev_y_ = input.y;
    }

    if (input.is_wheel && input.wheel_delta != 0) {
        // Integer division drops partial notches. Rotation 240 with delta 120 gives 2 notches and
        // factor 1.2; rotation 60 gives 0 notches and factor 1; rotation -1200 gives factor 0,
        // which the clamp below raises to 0.1.
        const int notches = input.wheel_rotation / input.wheel_delta;
        float factor = 1.0f + WHEEL_STEP * float(notches);
        // Ten or more notches back in one event would zoom to nothing or
        // mirror the picture; zoom out as far as a step may instead.
        if (factor < MIN_WHEEL_FACTOR)
            factor = MIN_WHEEL_FACTOR;
        camera.zoom_at(input.x, input.y, factor);
        out.refresh = true;
    }
    return out;
}

bool CameraNavigator::on_key(Camera& camera, NavKey key)
{
    switch (key) {
    case NavKey::ZoomIn:
        camera.zoom_by(KEY_ZOOM_IN);
        return true;
    case NavKey::ZoomOut:
        camera.zoom_by(KEY_ZOOM_OUT);
        return true;
    case NavKey::Left:
        camera.pan(-KEY_PAN_PIXELS, 0);
        return true;
    case NavKey::Right:
        camera.pan(KEY_PAN_PIXELS, 0);
        return true;
    case NavKey::Up:
        camera.pan(0, KEY_PAN_PIXELS);
        return true;
    case NavKey::Down:
        camera.pan(0, -KEY_PAN_PIXELS);
        return true;
    case NavKey::Other:
        break;
    }
    return false;
}
