#include "view3d/pathhandover.h"

#include "view3d/camera.h"

using Interpreter::Coords;

void widen_flat_extents(Coords& min, Coords& max) {
    for (int axis = 0; axis < 3; ++axis) {
        if (max[axis] == min[axis]) {
            min[axis] -= 0.5;
            max[axis] += 0.5;
        }
    }
}

void fit_camera_to_path(Camera& camera, bool path_empty, Coords min, Coords max) {
    if (path_empty) {
        camera.set_box(Camera::default_box_min(), Camera::default_box_max());
        camera.update_scale();
        camera.reset_pan();
        camera.preset(Camera::PRESET_TOP);
        return;
    }
    widen_flat_extents(min, max);
    camera.set_box(min, max);
    camera.update_scale();
    camera.reset_pan();
    camera.apply();
}
