/*
 * Makes a drawing's path ready for the canvas and gives it back again. prepare_path takes the
 * points and builds the run table, then, when asked, builds the coarser copies on this thread
 * while the covers are built on a second one. free_in_background moves every heavy member into a
 * heap object that a detached thread destroys.
 */
#include "view3d/pathhandover.h"

#include <future>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "view3d/camera.h"

using Interpreter::Coords;

void widen_flat_extents(Coords& min, Coords& max)
{
    for (int axis = 0; axis < 3; ++axis) {
        // Only an exact match is widened: a min z of 2 and a max z of 2 become 1.5 and 2.5.
        if (max[axis] == min[axis]) {
            min[axis] -= 0.5;
            max[axis] += 0.5;
        }
    }
}

void free_in_background(PreparedPath& path)
{
    // Swapping with a fresh object leaves `path` with no points and default runs, copies and
    // covers; the box is kept.
    auto doomed = std::make_unique<PreparedPath>();
    doomed->points.swap(path.points);
    std::swap(doomed->runs, path.runs);
    std::swap(doomed->lod, path.lod);
    std::swap(doomed->cover, path.cover);
    try {
        // If the thread cannot start, the thrown exception destroys the lambda and its capture
        // here, so the memory is freed on one thread or the other.
        std::thread([doomed = std::move(doomed)]() mutable { doomed.reset(); }).detach();
    } catch (const std::system_error&) {
        // The lambda, and the path with it, is gone by now.
    }
}

void prepare_path(PreparedPath& prepared, Interpreter::TrackPath& points, Coords box_min, Coords box_max,
                  bool with_copies, const std::vector<size_t>* kind_changes)
{
    prepared.points.swap(points);
    prepared.points.shrink_to_fit();
    widen_flat_extents(box_min, box_max);
    prepared.box_min = box_min;
    prepared.box_max = box_max;
    prepared.lod.clear();
    prepared.cover.clear();
    const auto build_runs = [&prepared, kind_changes] {
        if (kind_changes)
            prepared.runs.build(prepared.points, *kind_changes);
        else
            prepared.runs.build(prepared.points);
    };
    if (!with_copies || prepared.points.empty()) {
        build_runs();
        return;
    }
    // The covers on a thread of their own meanwhile: the runs and the
    // coarser copies only read the points, as the covers do.
    std::future<void> cover;
    // The box is captured by value; running out of memory empties only the covers, so cover.get()
    // below does not rethrow it.
    const auto build_cover = [&prepared, box_min, box_max] {
        try {
            prepared.cover.build(prepared.points, box_min, box_max);
        } catch (const std::bad_alloc&) {
            prepared.cover.clear();
        }
    };
    try {
        cover = std::async(std::launch::async, build_cover);
    } catch (const std::system_error&) {
        build_cover(); // no thread to be had: one after the other
    }
    // The runs must exist before lod.build, which reads them and checks their point count against
    // the path.
    build_runs();
    try {
        prepared.lod.build(prepared.points, prepared.runs, box_min, box_max);
    } catch (const std::bad_alloc&) {
        prepared.lod.clear(); // drawn from the path itself
    }
    // The future is not valid when the covers were built inline. get() waits, so the covers are
    // finished before returning.
    if (cover.valid())
        cover.get();
}

void fit_camera_to_path(Camera& camera, bool path_empty, Coords min, Coords max)
{
    if (path_empty) {
        camera.set_box(Camera::default_box_min(), Camera::default_box_max());
        camera.update_scale();
        camera.reset_pan();
        camera.preset(Camera::PRESET_TOP);
        return;
    }
    // The same widening as prepare_path, so the camera's box matches prepared.box_min and box_max.
    widen_flat_extents(min, max);
    camera.set_box(min, max);
    camera.update_scale();
    camera.reset_pan();
    camera.apply();
}
