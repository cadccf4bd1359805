// The OpenGL canvas of a G-code page's 3D view: draws the tool path that the
// drawing job handed over (feed moves, optionally rapid moves), the wire box
// around it, the axis arrows with their labels, and during a cutting
// simulation the path only up to the tool. Fixed-function OpenGL; all view
// geometry belongs to the camera.
//
// A path too long to draw in one frame is drawn from a cover (a quick
// stand-in that looks the same at screen size) whenever the picture changes;
// at rest its full detail is then drawn in idle time, a bounded slice at a
// time, into an off-screen picture that the canvas shows when it is complete
// and shows again on every repaint until the view changes. A canvas that is
// not on screen draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "jobs/workerhost.h"
#include "view3d/arrowmesh.h"
#include "view3d/camera.h"
#include "view3d/cameranavigator.h"
#include "view3d/pathcover.h"
#include "view3d/pathdrawlist.h"
#include "view3d/pathlod.h"
#include "view3d/viewpanelids.h"

class ConfigData;

class View3D : public wxGLCanvas, public IPathView {
public:
    // Bits of the display flags (the persistent "3DStyle").
    enum DisplayFlag {
        SHOW_AXIS = ViewDisplay::AXIS,
        SHOW_BOX = ViewDisplay::BOX,
        SHOW_RAPID = ViewDisplay::RAPID,
    };

    // Reads the display flags from the settings (none: the defaults), shows
    // the default box in the top view and takes the theme colours.
    View3D(wxWindow* parent, const ConfigData* settings);
    ~View3D() override;

    // The path as the drawing job and the simulation see it.
    void TakePath(Interpreter::TrackPath& points, const Interpreter::Coords& box_min,
                  const Interpreter::Coords& box_max) override;
    void TakePreparedPath(PreparedPath& prepared) override;
    void ShowEmptyPath() override;
    const Interpreter::TrackPath& GetPath() const override { return path_; }
    int GetSimulatedIndex() const override { return int(simulated_index_); }
    void SetSimulatedPosition(int64_t index, const Interpreter::TrackPoint& point) override;
    void RefreshView() override { Refresh(false); }

    const Interpreter::TrackPoint& GetSimulatedPoint() const { return simulated_point_; }

    // Re-reads the seven colours and rebuilds the arrows in the new axis
    // colours; the next paint shows them.
    void UpdateThemeColor();

    // The text was changed (read again, converted anew, transformed) since
    // the path was drawn: the path, its box and the tool are drawn dim
    // until the next drawing hands over a path.
    void SetStale(bool stale);
    bool IsStale() const { return stale_; }

    int GetDisplayFlags() const { return display_flags_; }
    void SetDisplayFlags(int flags) { display_flags_ = flags; }

    Camera& GetCamera() { return camera_; }
    const Camera& GetCamera() const { return camera_; }
    // One of the seven view presets, then a refresh.
    void SelectPreset(int preset);

    // Draws the picture and shows it now, as a paint does. False while the
    // canvas cannot draw (its window is not on screen yet).
    bool RenderNow();
    // Draws the picture now, in full detail, and returns it, top row first;
    // an invalid image while the canvas cannot draw.
    wxImage RenderToImage();

    // Segments a quick frame may draw at once: a cover of the path (short
    // lines) of up to this many.
    static constexpr size_t FRAME_SEGMENTS = 100000;
    // The full detail is drawn in idle time in slices of this many
    // segments of the path, some 25 ms each with a software renderer.
    static constexpr size_t DETAIL_SLICE_SEGMENTS = 50000;
    // Up to this many segments (of the path or of its coarser copy for the
    // view) every frame is drawn in full; a longer path gets a cover first.
    // The path's own lines may be long: on a software renderer drawing this
    // many takes about a frame's time.
    static constexpr size_t DIRECT_SEGMENTS = 40000;
    // Whether the full detail of the current view is still being drawn.
    bool DetailPending() const { return detail_.active; }
    // Whether the last frame shown was a quick one (a cover of the path).
    bool ShowedCover() const { return showed_cover_; }
    // A view the user moves must rest this long before its full detail is
    // drawn; a new path or colours in an unmoved view get it at once.
    static constexpr int DETAIL_DELAY_MS = 150;
    // The full-detail picture of the current view once it is complete, top
    // row first; an invalid image before.
    wxImage DetailToImage();

    // Whether the last simulation frame showed all the path up to the tool
    // (after a jump far ahead it catches up over a few frames).
    bool SimulationCaughtUp() const { return simulation_caught_up_; }

    // Bytes the path takes: the point array, its draw list and its coarser
    // copies.
    size_t PathMemoryBytes() const;
    const PathLod& GetPathLod() const { return lod_; }
    const PathCover& GetPathCover() const { return cover_; }

    // Colours as OpenGL wants them, from the theme.
    struct Colours {
        std::array<float, 3> background{}, box{}, rapid{}, feed{}, x_axis{}, y_axis{}, z_axis{};
    };
    const Colours& GetColours() const { return colours_; }

private:
    // What the full-detail drawing of one view needs to go on (the view
    // must not change meanwhile) and where it stands.
    struct DetailKey {
        std::array<float, 16> matrix{};
        int flags = 0;
        int width = 0, height = 0;
        unsigned generation = 0; // of the path and the colours
        int64_t simulated = -1;  // the simulated index and point
        std::array<float, 3> tool{};
        bool operator==(const DetailKey& o) const
        {
            return matrix == o.matrix && flags == o.flags && width == o.width && height == o.height &&
                   generation == o.generation && simulated == o.simulated && tool == o.tool;
        }
    };
    // An off-screen picture: a framebuffer object with one colour buffer.
    struct Picture {
        unsigned framebuffer = 0, colour = 0;
        unsigned depth = 0;        // a depth buffer, for the pictures that have one
        int width = 0, height = 0; // in use, from the bottom left
        // The storage only grows: a smaller canvas uses a part of it
        // (allocating anew takes long with a software renderer).
        int stored_width = 0, stored_height = 0;
    };
    struct Detail {
        Picture picture;
        DetailKey key;
        bool active = false;   // slices still to draw, or the last still drawing
        bool complete = false; // the picture holds the key's view
        bool all_sent = false; // every slice is given to OpenGL
        // Set after each of the last two slices given to OpenGL (GLsync,
        // the older first): while one is drawn the next is prepared, and
        // the picture is complete once both have signalled.
        std::array<void*, 2> fences{};
        int32_t next_feed = 0, next_rapid = 0;     // the next run to draw
        int32_t feed_offset = 0, rapid_offset = 0; // its first segment not drawn
    };

    bool MakeCurrent();
    // Everything of one frame, into the back buffer (view3drender.cpp); the
    // path from a cover when one is given.
    void DrawScene(const PathCoverLevel* cover = nullptr);
    void BeginScene(int width, int height);
    void ApplyCameraMatrices();
    void EndScene(int width, int height);
    void DrawBox();
    void DrawPath();
    // A simulation frame of a long path (view3dsimulation.cpp): the runs
    // the tool has passed are kept in a picture that grows with the
    // simulation; each frame adds only what came since. False when it
    // cannot be drawn so.
    bool DrawSimulationFrame();
    // Draws runs [from, to) of one kind, and the run cut short when
    // partial_count > 1, on the depth layer of their kind: a traverse stays
    // over a feed move whatever the order they are drawn in.
    void DrawRunsLayered(bool rapid, const PathLodLevel* level, int32_t from, int32_t to, const PathRunsCut* partial);
    // Points [first, last] of the path as one strip on the layer of a kind.
    void DrawStripLayered(bool rapid, int64_t first, int64_t last);
    void DrawCover(const PathCoverLevel& cover);
    // The cover a frame of this view draws instead of the path; null when
    // the path itself is quick enough (or no cover is small enough).
    const PathCoverLevel* QuickCover() const;
    DetailKey CurrentKey() const;
    // Off-screen drawing of the full detail (view3ddetail.cpp).
    bool PreparePicture(Picture& picture, int width, int height, bool with_depth = false);
    void ShowPicture(const Picture& picture);
    void StartDetail();
    // Draws the next slice, or once all are drawn waits a moment for the
    // last; true when the picture became complete.
    bool DrawDetailSlice();
    // Forgets the slices still drawing, if any.
    void DropDetailFences();
    // Keeps the frame just drawn into the back buffer for the repaints of
    // its view (OpenGL 3 only, not while simulating).
    void KeepFrame(const DetailKey& key, bool cover);
    void OnIdle(wxIdleEvent& event);
    void OnDetailTimer(wxTimerEvent& event);
    // The path at the detail the zoom needs: a coarser copy when one stays
    // within half a pixel of it.
    void DrawPathRuns(bool rapid, const PathLodLevel* level);
    void DrawArrows(float scale);
    // The tool at the simulated position.
    void DrawTool();
    void DrawLabels();
    void BuildFont();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnChar(wxKeyEvent& event);

    std::unique_ptr<wxGLContext> context_;
    Interpreter::TrackPath path_;
    PathDrawList draw_list_;
    PathLod lod_;
    PathCover cover_;
    Detail detail_;
    // The simulation's picture of the runs the tool has passed: background,
    // box and whole runs [0, feed_runs) and [0, rapid_runs) of the
    // representation its view draws, with depth.
    struct SimulationBase {
        Picture picture;
        DetailKey key; // of the view, without the simulated position
        bool valid = false;
        int32_t feed_runs = 0, rapid_runs = 0;
        // A long run the tool is in may be held in part: from its first
        // point to point `partial_end`, from the path itself (-1: none).
        int32_t partial_run = -1;
        bool partial_rapid = false;
        int64_t partial_end = 0;
    };
    SimulationBase simulation_base_;
    Picture simulation_frame_; // where a frame is put together, with depth
    bool simulation_caught_up_ = true;
    // The last frame drawn, for the repaints of the same view.
    Picture kept_;
    DetailKey kept_key_;
    bool kept_valid_ = false, kept_cover_ = false;
    wxTimer detail_timer_; // runs while the view has not rested long enough
    unsigned generation_ = 1;
    bool view_moved_ = false; // by the user since the last frame
    bool showed_cover_ = false;
    int gl_major_ = -1; // OpenGL's major version, -1 until known
    int display_flags_ = SHOW_AXIS;
    Camera camera_;
    CameraNavigator navigator_;
    std::array<ArrowMesh, 3> arrows_;
    int64_t simulated_index_ = -1;
    Interpreter::TrackPoint simulated_point_;
    unsigned font_base_ = 0; // 0: the font's lists are not built yet
    Colours colours_;
    bool stale_ = false;
};
