#include "view3d/view3d.h"

#include <cstdlib>

#include <wx/dcclient.h>

#include "art/themecolour.h"
#include "prefs/configdata.h"
#include "view3d/pathhandover.h"

using Interpreter::Coords;
using Interpreter::TrackPath;
using Interpreter::TrackPoint;

namespace {

std::array<float, 3> ColourOf(const char* key)
{
    const wxColour c = ThemeColour(key);
    if (!c.IsOk())
        return {0, 0, 0};
    return {c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f};
}

NavKey KeyOf(int code)
{
    switch (code) {
    case '+':
    case WXK_NUMPAD_ADD:
        return NavKey::ZoomIn;
    case '-':
    case WXK_NUMPAD_SUBTRACT:
        return NavKey::ZoomOut;
    case WXK_LEFT:
        return NavKey::Left;
    case WXK_RIGHT:
        return NavKey::Right;
    case WXK_UP:
        return NavKey::Up;
    case WXK_DOWN:
        return NavKey::Down;
    default:
        return NavKey::Other;
    }
}

} // namespace

View3D::View3D(wxWindow* parent, const ConfigData* settings)
    : wxGLCanvas(parent, wxID_ANY, nullptr, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS,
                 "GLCanvas")
{
    if (settings)
        display_flags_ = settings->Get3DStyle();

    const wxSize size = GetClientSize();
    camera_.set_size(size.x, size.y);
    fit_camera_to_path(camera_, true, Camera::default_box_min(), Camera::default_box_max());
    UpdateThemeColor();

    Bind(wxEVT_PAINT, &View3D::OnPaint, this);
    Bind(wxEVT_SIZE, &View3D::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &View3D::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &View3D::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &View3D::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &View3D::OnMouse, this);
    Bind(wxEVT_RIGHT_UP, &View3D::OnMouse, this);
    Bind(wxEVT_RIGHT_DCLICK, &View3D::OnMouse, this);
    Bind(wxEVT_MIDDLE_DOWN, &View3D::OnMouse, this);
    Bind(wxEVT_MIDDLE_UP, &View3D::OnMouse, this);
    Bind(wxEVT_MOTION, &View3D::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &View3D::OnMouse, this);
    Bind(wxEVT_ENTER_WINDOW, &View3D::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &View3D::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &View3D::OnCaptureLost, this);
    Bind(wxEVT_CHAR, &View3D::OnChar, this);
    Bind(wxEVT_IDLE, &View3D::OnIdle, this);
    detail_timer_.SetOwner(this);
    Bind(wxEVT_TIMER, &View3D::OnDetailTimer, this);
}

View3D::~View3D()
{
    if (HasCapture())
        ReleaseMouse();
    PreparedPath old;
    old.points.swap(path_);
    std::swap(old.runs, draw_list_);
    std::swap(old.lod, lod_);
    std::swap(old.cover, cover_);
    free_in_background(old);
}

void View3D::TakePath(TrackPath& points, const Coords& box_min, const Coords& box_max)
{
    path_.swap(points);
    path_.shrink_to_fit(); // the growth reserve is not needed any more
    draw_list_.build(path_);
    // A position on the old path means nothing on the new one.
    simulated_index_ = -1;
    simulated_point_ = TrackPoint();
    fit_camera_to_path(camera_, path_.empty(), box_min, box_max);
    lod_.build(path_, draw_list_, camera_.box_min(), camera_.box_max());
    cover_.build(path_, camera_.box_min(), camera_.box_max());
    ++generation_;
    SetStale(false);
}

void View3D::TakePreparedPath(PreparedPath& prepared)
{
    path_.swap(prepared.points);
    std::swap(draw_list_, prepared.runs);
    std::swap(lod_, prepared.lod);
    std::swap(cover_, prepared.cover);
    free_in_background(prepared); // the path drawn before
    ++generation_;
    simulated_index_ = -1;
    simulated_point_ = TrackPoint();
    fit_camera_to_path(camera_, path_.empty(), prepared.box_min, prepared.box_max);
    SetStale(false);
}

void View3D::ShowEmptyPath()
{
    path_.clear();
    draw_list_.clear();
    lod_.clear();
    cover_.clear();
    ++generation_;
    simulated_index_ = -1;
    simulated_point_ = TrackPoint();
    fit_camera_to_path(camera_, true, Camera::default_box_min(), Camera::default_box_max());
    SetStale(false);
}

void View3D::SetSimulatedPosition(int64_t index, const TrackPoint& point)
{
    simulated_index_ = index < 0 ? -1 : index;
    simulated_point_ = point;
}

void View3D::UpdateThemeColor()
{
    colours_.background = ColourOf("window_3dview");
    colours_.box = ColourOf("view3d_box");
    colours_.rapid = ColourOf("view3d_g0");
    colours_.feed = ColourOf("view3d_g1");
    if (stale_) {
        // A third of the way from the background to each colour.
        for (std::array<float, 3>* c : {&colours_.box, &colours_.rapid, &colours_.feed})
            for (size_t i = 0; i < 3; ++i)
                (*c)[i] = colours_.background[i] + ((*c)[i] - colours_.background[i]) / 3.0f;
    }
    colours_.x_axis = ColourOf("view3d_xaxis");
    colours_.y_axis = ColourOf("view3d_yaxis");
    colours_.z_axis = ColourOf("view3d_zaxis");
    arrows_[0] = ArrowMesh::for_axis(ArrowMesh::AXIS_X, colours_.x_axis);
    arrows_[1] = ArrowMesh::for_axis(ArrowMesh::AXIS_Y, colours_.y_axis);
    arrows_[2] = ArrowMesh::for_axis(ArrowMesh::AXIS_Z, colours_.z_axis);
    ++generation_;
    Refresh(false);
}

void View3D::SetStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    UpdateThemeColor();
}

void View3D::SelectPreset(int preset)
{
    camera_.preset(preset);
    view_moved_ = true;
    Refresh(false);
}

size_t View3D::PathMemoryBytes() const
{
    return path_.capacity() * sizeof(TrackPoint) + draw_list_.memory_bytes() + lod_.memory_bytes() +
           cover_.memory_bytes();
}

bool View3D::MakeCurrent()
{
    // X needs a realised window before a context can be bound to it.
    if (!IsShownOnScreen())
        return false;
    // Made at the first drawing rather than with the canvas: a context
    // takes a software renderer some 25 ms and megabytes of memory, and a
    // page never shown (pages opened behind others) needs none.
    if (!context_)
        context_ = std::make_unique<wxGLContext>(this);
    if (!context_->IsOK() || !SetCurrent(*context_))
        return false;
    if (gl_major_ < 0) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        gl_major_ = version ? std::atoi(version) : 0;
    }
    return true;
}

bool View3D::RenderNow()
{
    if (!MakeCurrent())
        return false;
    // A repaint of a view whose full picture is kept (the toolkit repaints
    // often, for example many times while the window is resized) shows it.
    const bool still = navigator_.drag() == CameraNavigator::Drag::None;
    const DetailKey key = CurrentKey();
    if (still && detail_.complete && detail_.key == key) {
        ShowPicture(detail_.picture);
        showed_cover_ = false;
        SwapBuffers();
        view_moved_ = false;
        return true;
    }
    if (still && kept_valid_ && kept_key_ == key) {
        // The detail of a cover goes on in idle time.
        ShowPicture(kept_);
        showed_cover_ = kept_cover_;
        SwapBuffers();
        if (kept_cover_)
            StartDetail();
        view_moved_ = false;
        return true;
    }
    // A simulation late in a long path adds to the picture of what the tool
    // has passed instead of drawing all of it every frame.
    simulation_caught_up_ = true;
    if (still && simulated_index_ >= 0 && path_.size() > FRAME_SEGMENTS && DrawSimulationFrame()) {
        showed_cover_ = false;
        detail_.active = false;
        kept_valid_ = false;
        SwapBuffers();
        view_moved_ = false;
        return true;
    }
    const PathCoverLevel* cover = QuickCover();
    DrawScene(cover);
    showed_cover_ = cover != nullptr;
    // Nothing to keep for a view without a path: it draws in no time, while
    // keeping its first frame (a picture made, copied into) would add to the
    // first paint of every page opened.
    if (still && !path_.empty())
        KeepFrame(key, cover != nullptr);
    else
        kept_valid_ = false;
    SwapBuffers();
    // While the view is dragged every frame is a quick one; the detail
    // follows when it rests.
    if (cover && navigator_.drag() == CameraNavigator::Drag::None) {
        StartDetail();
        if (view_moved_)
            detail_timer_.StartOnce(DETAIL_DELAY_MS);
    } else {
        detail_.active = false;
    }
    view_moved_ = false;
    return true;
}

wxImage View3D::RenderToImage()
{
    if (!MakeCurrent())
        return wxImage();
    DrawScene();
    glFinish();
    const wxSize size = GetClientSize();
    wxImage image(size.x, size.y, false);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    SwapBuffers();
    // OpenGL's rows run from the bottom up.
    return image.Mirror(false);
}

void View3D::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this); // the toolkit wants one for the duration of a paint
    RenderNow();
}

void View3D::OnSize(wxSizeEvent& event)
{
    // Each frame sets its own viewport.
    const wxSize size = GetClientSize();
    camera_.set_size(size.x, size.y);
    camera_.update_scale();
    view_moved_ = true;
    Refresh(false);
    event.Skip();
}

void View3D::OnMouse(wxMouseEvent& event)
{
    if (event.ButtonDown(wxMOUSE_BTN_LEFT) || event.ButtonDown(wxMOUSE_BTN_RIGHT))
        SetFocus(); // the keys work on the canvas clicked last
    NavMouseInput input;
    input.x = event.GetX();
    input.y = event.GetY();
    input.left_down = event.LeftIsDown();
    input.right_down = event.RightIsDown();
    if (event.GetEventType() == wxEVT_MOUSEWHEEL && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL) {
        input.is_wheel = true;
        input.wheel_rotation = event.GetWheelRotation();
        input.wheel_delta = event.GetWheelDelta();
    }
    const NavMouseOutcome outcome = navigator_.on_mouse(camera_, input);
    if (outcome.capture_mouse && !HasCapture())
        CaptureMouse();
    if (outcome.release_mouse && HasCapture())
        ReleaseMouse();
    // The end of a drag also redraws: a long path gets its full detail back.
    if (outcome.refresh || outcome.release_mouse) {
        view_moved_ = true;
        Refresh(false);
    }
    event.Skip();
}

void View3D::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag ends as if both buttons had been released.
    navigator_.on_mouse(camera_, NavMouseInput());
    Refresh(false);
}

void View3D::OnChar(wxKeyEvent& event)
{
    if (navigator_.on_key(camera_, KeyOf(event.GetKeyCode()))) {
        view_moved_ = true;
        Refresh(false);
    } else
        event.Skip();
}
