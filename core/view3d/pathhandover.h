// What the canvas's box and camera become when a drawing hands over its path.
#pragma once

#include "types.h"

class Camera;

// Widens every flat extent (maximum equal to minimum) by 0.5 on each side.
void widen_flat_extents(Interpreter::Coords& min, Interpreter::Coords& max);

// Fits the camera to a new path's box and resets the pan. An empty path gets
// the default box in the top view; otherwise the view direction is kept.
void fit_camera_to_path(Camera& camera, bool path_empty, Interpreter::Coords min, Interpreter::Coords max);
