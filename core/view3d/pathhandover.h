// What the canvas's box and camera become when a drawing hands over its path,
// and the path made ready for the canvas before the hand-over.
#pragma once

#include "interpreter/trackpath.h"
#include "interpreter/types.h"
#include "view3d/pathcover.h"
#include "view3d/pathdrawlist.h"
#include "view3d/pathlod.h"

class Camera;

// A drawing's path with everything the canvas draws it from, made on the
// drawing's own thread so that the canvas only has to take it.
struct PreparedPath {
    Interpreter::TrackPath points;
    PathDrawList runs;
    PathLod lod;
    PathCover cover;
    // The box, flat extents widened (widen_flat_extents).
    Interpreter::Coords box_min, box_max;
};

// Takes the points (their growth reserve is given back) and builds their
// runs and (unless with_copies is false) their coarser copies and covers for
// the box. When memory runs out for these the path goes without them. The
// runs come from kind_changes when given (see PathDrawList::build).
void prepare_path(PreparedPath& prepared, Interpreter::TrackPath& points, Interpreter::Coords box_min,
                  Interpreter::Coords box_max, bool with_copies = true,
                  const std::vector<size_t>* kind_changes = nullptr);

// Gives a path's memory back on a thread of its own (here when no thread can
// be started): freeing the hundreds of megabytes of a million-line drawing
// kept the window's thread some 40 ms. The path is left empty.
void free_in_background(PreparedPath& path);

// Widens every flat extent (maximum equal to minimum) by 0.5 on each side.
void widen_flat_extents(Interpreter::Coords& min, Interpreter::Coords& max);

// Fits the camera to a new path's box and resets the pan. An empty path gets
// the default box in the top view; otherwise the view direction is kept.
void fit_camera_to_path(Camera& camera, bool path_empty, Interpreter::Coords min, Interpreter::Coords max);
