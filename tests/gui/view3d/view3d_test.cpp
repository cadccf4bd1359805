// The 3D view canvas drawn for real (pixels read back from OpenGL) and the
// panel around it: toggles, the view bar that hides buttons when narrow,
// statistics, the position slider and the speed chooser.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "art/exartprovider.h"
#include "art/themecolour.h"
#include "controls/flatbutton.h"
#include "controls/flatslider.h"
#include "controls/prioritysizer.h"
#include "theme_fixture.h"
#include "view3d/speedwindow.h"
#include "view3d/viewpanelrules.h"
#include "view_page_fixture.h"

using namespace Interpreter;
using namespace view_test;

namespace {

TrackPoint Pt(float x, float y, float z, bool rapid, int line = 0, int speed = 600)
{
    TrackPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.rapid = rapid;
    p.line = line;
    p.speed = speed;
    return p;
}

// A square of side 100 at Z 0: feed along the bottom and the right side, a
// rapid move along the top, feed down the left side.
TrackPath SquarePath()
{
    TrackPath path;
    path.push_back(Pt(0, 0, 0, true, 1));
    path.push_back(Pt(100, 0, 0, false, 2));
    path.push_back(Pt(100, 100, 0, false, 3));
    path.push_back(Pt(0, 100, 0, true, 4));
    path.push_back(Pt(0, 0, 0, false, 5));
    return path;
}

void ShowSquare(View3D* canvas)
{
    TrackPath path = SquarePath();
    canvas->TakePath(path, Coords(0, 0, 0), Coords(100, 100, 0));
}

bool Same(const wxImage& image, int x, int y, const wxColour& c)
{
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) == c.Red() &&
           image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
}

// Whether a model point is drawn in this colour (within a pixel of where the
// camera puts it).
bool DrawnIn(const wxImage& image, const View3D* canvas, float x, float y, float z, const wxColour& c)
{
    const glm::vec2 at = canvas->GetCamera().window_position(glm::vec3(x, y, z));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Same(image, int(at.x) + dx, int(at.y) + dy, c))
                return true;
    return false;
}

class View3DCanvasTest : public testing::Test {
protected:
    wxImage Render(int flags)
    {
        canvas->SetDisplayFlags(flags);
        wxImage image = canvas->RenderToImage();
        EXPECT_TRUE(image.IsOk());
        return image;
    }

    theme_test::ThemeScope theme{"BLACK"};
    PagePtr page = MakePage();
    View3D* canvas = page->Canvas();
    const wxColour feed = ThemeColour("view3d_g1");
    const wxColour rapid = ThemeColour("view3d_g0");
    const wxColour box = ThemeColour("view3d_box");
    const wxColour background = ThemeColour("window_3dview");
};

} // namespace

TEST_F(View3DCanvasTest, FeedMovesAlwaysRapidMovesOnlyWithTheirFlag)
{
    ShowSquare(canvas);
    const wxImage plain = Render(0);
    EXPECT_TRUE(DrawnIn(plain, canvas, 100, 50, 0, feed));
    EXPECT_TRUE(DrawnIn(plain, canvas, 50, 0, 0, feed));
    EXPECT_TRUE(DrawnIn(plain, canvas, 50, 100, 0, background)) << "rapid move drawn without flag 32";
    EXPECT_EQ(theme_test::CountColour(plain, rapid), 0);

    const wxImage rapids = Render(View3D::SHOW_RAPID);
    EXPECT_TRUE(DrawnIn(rapids, canvas, 50, 100, 0, rapid));
    EXPECT_TRUE(DrawnIn(rapids, canvas, 100, 50, 0, feed));
}

TEST_F(View3DCanvasTest, BoxAxesAndLabelsFollowTheirFlags)
{
    TrackPath path;
    path.push_back(Pt(0, 0, 0, true));
    path.push_back(Pt(50, 50, 0, false));
    canvas->TakePath(path, Coords(0, 0, 0), Coords(100, 100, 10));
    // The box's top edge lies where no move is.
    EXPECT_FALSE(DrawnIn(Render(0), canvas, 50, 100, 10, box));
    EXPECT_TRUE(DrawnIn(Render(View3D::SHOW_BOX), canvas, 50, 100, 10, box));

    // The Y arrow's colour appears only with the axes (and the box is off).
    const wxColour y_axis = ThemeColour("view3d_yaxis");
    EXPECT_EQ(theme_test::CountColour(Render(0), y_axis), 0);
    EXPECT_GT(theme_test::CountColour(Render(View3D::SHOW_AXIS), y_axis), 20);
}

TEST_F(View3DCanvasTest, SimulationDrawsUpToTheToolEvenOnAHiddenRapid)
{
    ShowSquare(canvas);
    // Tool half-way up the right side (segment 1 runs from point 1 to 2).
    canvas->SetSimulatedPosition(1, Pt(100, 50, 0, false, 3));
    wxImage image = Render(0);
    EXPECT_TRUE(DrawnIn(image, canvas, 50, 0, 0, feed));
    EXPECT_TRUE(DrawnIn(image, canvas, 100, 25, 0, feed));
    EXPECT_TRUE(DrawnIn(image, canvas, 100, 75, 0, background));
    EXPECT_TRUE(DrawnIn(image, canvas, 0, 50, 0, background));

    // The segment being cut is a rapid move: drawn in the rapid colour even
    // while rapid moves are hidden.
    canvas->SetSimulatedPosition(2, Pt(50, 100, 0, true, 4));
    image = Render(0);
    EXPECT_TRUE(DrawnIn(image, canvas, 75, 100, 0, rapid));
    EXPECT_TRUE(DrawnIn(image, canvas, 25, 100, 0, background));

    // No simulation: the whole path again.
    canvas->SetSimulatedPosition(-1, TrackPoint());
    EXPECT_TRUE(DrawnIn(Render(0), canvas, 0, 50, 0, feed));
}

namespace {

// What the canvas showed last, top row first: the software renderer keeps
// the back buffer as it was shown.
wxImage Shown(View3D* canvas)
{
    glFinish();
    const wxSize size = canvas->GetClientSize();
    wxImage image(size.x, size.y, false);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    return image.Mirror(false);
}

// The pixels of two pictures of one size that differ.
int DifferingPixels(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                         a.GetBlue(x, y) != b.GetBlue(x, y);
    return differing;
}

// Random moves over a 100 mm square, every rapid_every-th a rapid move: the
// same ground crossed over and over.
TrackPath RandomPath(int count, uint32_t seed, int rapid_every)
{
    TrackPath path;
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24);
    };
    for (int i = 0; i < count; ++i)
        path.push_back(Pt(next() * 100, next() * 100, 0, i % rapid_every == 0));
    return path;
}

// Puts the simulated tool half-way along the segment after point k.
void PutToolAfter(View3D* canvas, const TrackPath& path, int64_t k)
{
    const auto& a = path[size_t(k)];
    const auto& b = path[size_t(k) + 1];
    canvas->SetSimulatedPosition(k, Pt((a.x + b.x) / 2, (a.y + b.y) / 2, 0, b.rapid));
}

} // namespace

TEST_F(View3DCanvasTest, RepaintsOfAnUnchangedViewShowItsPictureAndEveryChangeIsDrawnAnew)
{
    ShowSquare(canvas);
    canvas->SetDisplayFlags(View3D::SHOW_AXIS | View3D::SHOW_BOX);
    ASSERT_TRUE(canvas->RenderNow());
    ASSERT_TRUE(canvas->RenderNow()); // the same view again
    const wxImage whole = Shown(canvas);
    EXPECT_TRUE(DrawnIn(whole, canvas, 0, 50, 0, feed));

    // Each change, then two repaints: both show what a full frame draws.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"simulated position", [&] { canvas->SetSimulatedPosition(1, Pt(100, 50, 0, false, 3)); }},
        {"tool moved along", [&] { canvas->SetSimulatedPosition(1, Pt(100, 60, 0, false, 3)); }},
        {"simulation ended", [&] { canvas->SetSimulatedPosition(-1, TrackPoint()); }},
        {"rapid moves shown", [&] { canvas->SetDisplayFlags(View3D::SHOW_AXIS | View3D::SHOW_RAPID); }},
        {"zoomed", [&] { canvas->GetCamera().set_zoom(canvas->GetCamera().zoom() * 1.5f); }},
        {"another path",
         [&] {
             TrackPath path;
             path.push_back(Pt(0, 0, 0, true));
             path.push_back(Pt(100, 100, 0, false));
             canvas->TakePath(path, Coords(0, 0, 0), Coords(100, 100, 0));
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        for (int repaint = 0; repaint < 2; ++repaint) {
            ASSERT_TRUE(canvas->RenderNow());
            const wxImage shown = Shown(canvas);
            const wxImage full = canvas->RenderToImage();
            ASSERT_EQ(shown.GetSize(), full.GetSize());
            EXPECT_TRUE(memcmp(shown.GetData(), full.GetData(), size_t(full.GetWidth()) * full.GetHeight() * 3) == 0)
                << name << ", repaint " << repaint;
        }
    }
}

TEST_F(View3DCanvasTest, ThemeChangeRecoloursBackgroundAndMoves)
{
    ShowSquare(canvas);
    wxImage image = Render(0);
    EXPECT_TRUE(Same(image, 2, 2, background)) << theme_test::PixelHex(image, 2, 2);
    {
        theme_test::ThemeScope white("WHITE");
        const wxColour white_background = ThemeColour("window_3dview");
        const wxColour white_feed = ThemeColour("view3d_g1");
        ASSERT_NE(theme_test::Hex(white_background), theme_test::Hex(background));
        canvas->UpdateThemeColor();
        image = Render(0);
        EXPECT_TRUE(Same(image, 2, 2, white_background)) << theme_test::PixelHex(image, 2, 2);
        EXPECT_TRUE(DrawnIn(image, canvas, 100, 50, 0, white_feed));
    }
    canvas->UpdateThemeColor();
}

TEST_F(View3DCanvasTest, EmptyPathShowsTheDefaultBoxFromAbove)
{
    ShowSquare(canvas);
    canvas->GetCamera().preset(Camera::PRESET_ISOMETRIC);
    canvas->ShowEmptyPath();
    EXPECT_TRUE(canvas->GetPath().empty());
    EXPECT_EQ(canvas->GetCamera().box_max().x, 1000);
    EXPECT_EQ(canvas->GetCamera().direction(), glm::vec3(0, 0, -1));
    EXPECT_TRUE(DrawnIn(Render(View3D::SHOW_BOX), canvas, 500, 1000, 300, box));
}

TEST_F(View3DCanvasTest, LongPathSeenWholeIsDrawnFromACoarserCopy)
{
    // 2000 small circles of 100 segments, a rapid move to each.
    TrackPath path;
    for (int c = 0; c < 2000; ++c) {
        const float cx = float(c % 100) * 6, cy = float(c / 100) * 6;
        path.push_back(Pt(cx + 2, cy, 0, true));
        for (int i = 1; i <= 100; ++i) {
            const double a = i * 2 * M_PI / 100;
            path.push_back(Pt(cx + 2 * float(std::cos(a)), cy + 2 * float(std::sin(a)), 0, false));
        }
    }
    const TrackPath copy = path;
    canvas->TakePath(path, Coords(-2, -2, 0), Coords(596, 116, 0));
    const wxImage image = Render(0);
    ASSERT_NE(canvas->GetPathLod().level_for(0.5f * canvas->GetCamera().pixel_size()), nullptr);

    auto near_feed = [&](const TrackPoint& p) {
        const glm::vec2 at = canvas->GetCamera().window_position(glm::vec3(p.x, p.y, p.z));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (Same(image, int(at.x) + dx, int(at.y) + dy, feed))
                    return true;
        return false;
    };
    int missing = 0;
    for (size_t i = 1; i < copy.size(); i += 997)
        missing += copy[i].rapid ? 0 : !near_feed(copy[i]);
    EXPECT_EQ(missing, 0);

    // During a simulation the runs before the tool still come from the copy.
    const size_t half = copy.size() / 2;
    canvas->SetSimulatedPosition(int64_t(half), copy[half]);
    const wxImage cut = Render(0);
    EXPECT_LT(theme_test::CountColour(cut, feed), theme_test::CountColour(image, feed) * 3 / 4);
    EXPECT_GT(theme_test::CountColour(cut, feed), theme_test::CountColour(image, feed) / 4);
}

namespace {

void SendChar(wxWindow* canvas, int code)
{
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code;
    key.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(key);
}

void SendMouse(wxWindow* canvas, wxEventType type, int x, int y, bool left, bool right, int wheel = 0)
{
    wxMouseEvent mouse(type);
    mouse.SetEventObject(canvas);
    mouse.SetPosition(wxPoint(x, y));
    mouse.m_leftDown = left;
    mouse.m_rightDown = right;
    mouse.m_wheelRotation = wheel;
    mouse.m_wheelDelta = 120;
    canvas->GetEventHandler()->ProcessEvent(mouse);
}

} // namespace

TEST_F(View3DCanvasTest, DensePathShowsACoverFirstThenTheSameFullDetailOnlyWhileOnScreen)
{
    // Every tenth move a rapid one: too many segments for one quick frame.
    TrackPath path = RandomPath(150000, 7, 10);
    canvas->TakePath(path, Coords(0, 0, 0), Coords(100, 100, 0));
    canvas->SetDisplayFlags(View3D::SHOW_AXIS | View3D::SHOW_BOX | View3D::SHOW_RAPID);
    ASSERT_FALSE(canvas->GetPathCover().levels().empty());
    const wxImage full = canvas->RenderToImage();

    // A quick frame, then the detail in idle time, slice by slice: the same
    // picture as a full frame drawn at once, shown by the next repaints.
    ASSERT_TRUE(canvas->RenderNow());
    EXPECT_TRUE(canvas->ShowedCover());
    EXPECT_TRUE(canvas->DetailPending());
    ASSERT_TRUE(gui_test::WaitFor([&] { return !canvas->DetailPending(); }, 30000));
    const wxImage detail = canvas->DetailToImage();
    ASSERT_TRUE(detail.IsOk());
    ASSERT_EQ(detail.GetSize(), full.GetSize());
    EXPECT_EQ(DifferingPixels(full, detail), 0);
    ASSERT_TRUE(canvas->RenderNow());
    EXPECT_FALSE(canvas->ShowedCover());

    // Another view while the page is hidden: no paint and no detail until it
    // is shown again.
    canvas->GetCamera().preset(Camera::PRESET_ISOMETRIC);
    ASSERT_TRUE(canvas->RenderNow());
    ASSERT_TRUE(canvas->DetailPending());
    int paints = 0;
    canvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    page->Hide();
    gui_test::WaitFor([&] { return !canvas->IsShownOnScreen(); });
    canvas->Refresh(false);
    gui_test::Pump(600);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(canvas->DetailPending());
    page->Show();
    EXPECT_TRUE(gui_test::WaitFor([&] { return !canvas->DetailPending(); }, 30000));
    EXPECT_TRUE(canvas->DetailToImage().IsOk());
}

TEST_F(View3DCanvasTest, SimulationOfALongPathShowsExactlyThePathUpToTheTool)
{
    // Every seventh move a rapid one, long enough that a simulation frame
    // adds to a picture of what the tool has passed: traverses must stay
    // over feed moves drawn after them.
    TrackPath path = RandomPath(160000, 3, 7);
    const TrackPath copy = path;
    canvas->TakePath(path, Coords(0, 0, 0), Coords(100, 100, 0));
    canvas->SetDisplayFlags(View3D::SHOW_AXIS | View3D::SHOW_BOX | View3D::SHOW_RAPID);

    // Forward in steps, back, and forward again; the tool half-way along the
    // segment after each position.
    for (const int64_t k : {20, 60000, 150000, 159998, 40000, 90000}) {
        PutToolAfter(canvas, copy, k);
        ASSERT_TRUE(canvas->RenderNow());
        const wxImage shown = Shown(canvas);
        const wxImage full = canvas->RenderToImage();
        ASSERT_EQ(shown.GetSize(), full.GetSize());
        EXPECT_EQ(DifferingPixels(full, shown), 0) << "tool after point " << k;
    }
}

TEST_F(View3DCanvasTest, SimulationInsideOneLongRunShowsExactlyThePathUpToTheTool)
{
    // A raster of rows 0.5 apart as one feed run, then a rapid move back
    // over it and a second pass: the tool spends most of the simulation
    // inside one long run.
    TrackPath path;
    for (int row = 0; row < 200; ++row)
        for (int i = 0; i < 600; ++i)
            path.push_back(Pt(row % 2 ? 100 - i / 6.0f : i / 6.0f, row * 0.5f, 0, false));
    path.push_back(Pt(50, 0, 0, true));
    for (int i = 0; i < 1000; ++i)
        path.push_back(Pt(50 + 40 * std::cos(i * 0.01f), 50 + 40 * std::sin(i * 0.01f), 0, false));
    const TrackPath copy = path;
    canvas->TakePath(path, Coords(0, 0, 0), Coords(100, 100, 0));
    canvas->SetDisplayFlags(View3D::SHOW_AXIS | View3D::SHOW_RAPID);
    for (const int64_t k : {1000, 50000, 90000, 119990, 120500, 30000}) {
        PutToolAfter(canvas, copy, k);
        for (int frame = 0; frame < 20; ++frame) {
            ASSERT_TRUE(canvas->RenderNow());
            if (canvas->SimulationCaughtUp())
                break;
        }
        ASSERT_TRUE(canvas->SimulationCaughtUp());
        const wxImage shown = Shown(canvas);
        const wxImage full = canvas->RenderToImage();
        ASSERT_EQ(shown.GetSize(), full.GetSize());
        EXPECT_TRUE(memcmp(shown.GetData(), full.GetData(), size_t(full.GetWidth()) * full.GetHeight() * 3) == 0)
            << "tool after point " << k;
    }
}

TEST_F(View3DCanvasTest, KeysWheelAndDragsMoveTheCameraAndResizeFitsAgain)
{
    ShowSquare(canvas);
    const Camera& camera = canvas->GetCamera();
    SendChar(canvas, '+');
    SendChar(canvas, WXK_NUMPAD_ADD);
    EXPECT_NEAR(camera.zoom(), 0.9f * 1.21f, 1e-5);
    SendChar(canvas, '-');
    EXPECT_NEAR(camera.zoom(), 0.9f * 1.21f * 0.9f, 1e-5);
    SendChar(canvas, WXK_RIGHT);
    EXPECT_GT(camera.pan_offset().x, 0);

    // A resize fits again: the zoom goes back to its default.
    page->SetClientSize(page->GetClientSize() + wxSize(0, -40));
    gui_test::WaitFor([&] { return camera.zoom() == Camera::DEFAULT_ZOOM; });
    EXPECT_FLOAT_EQ(camera.zoom(), Camera::DEFAULT_ZOOM);

    // One notch of the wheel forward.
    canvas->RenderToImage();
    SendMouse(canvas, wxEVT_MOUSEWHEEL, 100, 100, false, false, 120);
    EXPECT_NEAR(camera.zoom(), Camera::DEFAULT_ZOOM * 1.1f, 1e-5);

    // A right drag along one screen axis does not rotate; a slanted one does.
    const glm::vec3 direction = camera.direction();
    SendMouse(canvas, wxEVT_RIGHT_DOWN, 100, 100, false, true);
    EXPECT_TRUE(canvas->HasCapture());
    SendMouse(canvas, wxEVT_MOTION, 140, 100, false, true);
    EXPECT_EQ(camera.direction(), direction);
    SendMouse(canvas, wxEVT_MOTION, 170, 130, false, true);
    EXPECT_NE(camera.direction(), direction);
    SendMouse(canvas, wxEVT_RIGHT_UP, 170, 130, false, false);
    EXPECT_FALSE(canvas->HasCapture());
}

// --- the panel ---------------------------------------------------------------

namespace {

FlatButton* Button(wxWindow* panel, int id)
{
    return dynamic_cast<FlatButton*>(panel->FindWindow(id));
}

wxString Text(wxWindow* panel, int id)
{
    auto* text = dynamic_cast<wxStaticText*>(panel->FindWindow(id));
    return text ? text->GetLabel() : wxString("(none)");
}

bool Active(FlatButton* button)
{
    return (button->m_flags & FlatButton::ACTIVE) != 0;
}

// A picture of the page: its windows as drawn, with the canvas's own frame
// in the canvas's place (a copy from the screen misses OpenGL output here).
void ScreenShot(wxWindow* page, View3D* canvas, const std::string& name)
{
    const std::string path = gui_test::Screenshot(page, name);
    wxImage picture(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    const wxImage frame = canvas->RenderToImage();
    if (!picture.IsOk() || !frame.IsOk())
        return;
    picture.Paste(frame, page->ScreenToClient(canvas->GetScreenPosition()).x,
                  page->ScreenToClient(canvas->GetScreenPosition()).y);
    picture.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

} // namespace

TEST(View3DPanel, TogglesFlipTheirFlagAndStoreIt)
{
    SettingsScope settings;
    settings.Config().Set3DStyle(1);
    PagePtr page = MakePage();
    View3D* canvas = page->Canvas();
    View3DPanel* panel = page->Panel();
    ASSERT_EQ(canvas->GetDisplayFlags(), 1);
    EXPECT_TRUE(Active(Button(panel, View3DPanel::ID_AXIS)));
    EXPECT_FALSE(Active(Button(panel, View3DPanel::ID_BOX)));

    const struct {
        int id;
        int flags_after;
    } presses[] = {
        {View3DPanel::ID_BOX, 1 | 4},
        {View3DPanel::ID_RAPID, 1 | 4 | 32},
        {View3DPanel::ID_AXIS, 4 | 32},
        {View3DPanel::ID_BOX, 32},
    };
    for (const auto& press : presses) {
        FlatButton* button = Button(panel, press.id);
        button->Click();
        EXPECT_EQ(canvas->GetDisplayFlags(), press.flags_after) << press.id;
        EXPECT_EQ(settings.Config().Get3DStyle(), press.flags_after) << press.id;
        EXPECT_EQ(Active(button), (press.flags_after & display_flag_for_button(press.id)) != 0) << press.id;
    }

    // A new canvas starts with the stored flags.
    PagePtr second = MakePage();
    EXPECT_EQ(second->Canvas()->GetDisplayFlags(), 32);
    EXPECT_TRUE(Active(Button(second->Panel(), View3DPanel::ID_RAPID)));
    EXPECT_FALSE(Active(Button(second->Panel(), View3DPanel::ID_AXIS)));
}

// A toggle that is on is drawn in the theme's highlight with its text
// colour, one that is off in the plain control colour, in both themes.
TEST(View3DPanel, TogglesShowOnAndOffInTheThemesHighlight)
{
    for (const char* themeId : {"BLACK", "WHITE"}) {
        SCOPED_TRACE(themeId);
        theme_test::ThemeScope theme(themeId);
        SettingsScope settings;
        settings.Config().Set3DStyle(1); // AXIS on, BOX off
        PagePtr page = MakePage();
        const auto background = [](FlatButton* button) {
            wxBitmap bitmap(button->GetClientSize());
            wxMemoryDC dc(bitmap);
            button->Draw(dc);
            dc.SelectObject(wxNullBitmap);
            const wxImage image = bitmap.ConvertToImage();
            return wxColour(image.GetRed(2, 2), image.GetGreen(2, 2), image.GetBlue(2, 2));
        };
        FlatButton* axis = Button(page->Panel(), View3DPanel::ID_AXIS);
        FlatButton* box = Button(page->Panel(), View3DPanel::ID_BOX);
        EXPECT_EQ(theme_test::Hex(background(axis)), theme_test::Hex(ThemeColour("highlight")));
        EXPECT_EQ(theme_test::Hex(background(box)), theme_test::Hex(ThemeColour("ctrl")));
        EXPECT_EQ(axis->m_colours[FlatButton::ACTIVE_OFFSET + FlatButton::TEXT], ThemeColour("highlight_txt"));
        box->Click();
        EXPECT_EQ(theme_test::Hex(background(box)), theme_test::Hex(ThemeColour("highlight")));
    }
}

TEST(View3DPanel, NarrowPanelHidesLeastImportantViewsIntoTheMenu)
{
    PagePtr page = MakePage(wxSize(900, 600));
    View3DPanel* panel = page->Panel();
    // Least important first.
    const int by_priority[] = {View3DPanel::ID_BACK, View3DPanel::ID_RIGHT, View3DPanel::ID_BOTTOM,
                               View3DPanel::ID_LEFT, View3DPanel::ID_FRONT, View3DPanel::ID_ISOMETRIC,
                               View3DPanel::ID_TOP};
    FlatButton* more = Button(panel, View3DPanel::ID_MORE);

    int most_hidden = 0;
    for (int width = 900; width >= 120; width -= 20) {
        page->SetClientSize(width, 600);
        page->Layout();
        panel->Layout();
        int hidden = 0;
        while (hidden < 7 && !Button(panel, by_priority[hidden])->IsShown())
            ++hidden;
        for (int i = hidden; i < 7; ++i)
            EXPECT_TRUE(Button(panel, by_priority[i])->IsShown())
                << "width " << width << ": a more important view went before a less important one";
        // Once every view is gone, "..." itself may not fit any more.
        if (hidden < 7) {
            EXPECT_EQ(more->IsShown(), hidden > 0) << "width " << width;
        }

        const std::unique_ptr<wxMenu> menu = panel->BuildHiddenPresetMenu();
        ASSERT_EQ(int(menu->GetMenuItemCount()), hidden) << "width " << width;
        // The menu lists them in bar order: the most important hidden first.
        for (int i = 0; i < hidden; ++i) {
            const wxMenuItem* item = menu->FindItemByPosition(size_t(i));
            EXPECT_EQ(item->GetId(), by_priority[hidden - 1 - i]);
            EXPECT_EQ(item->GetItemLabelText(), Button(panel, item->GetId())->GetLabel());
        }
        most_hidden = std::max(most_hidden, hidden);
        if (width == 900) {
            EXPECT_EQ(hidden, 0);
        }
    }
    EXPECT_GE(most_hidden, 5);

    // Choosing a menu item selects its view like the button.
    wxCommandEvent choice(wxEVT_MENU, View3DPanel::ID_ISOMETRIC);
    panel->GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(page->Canvas()->GetCamera().direction(), glm::vec3(1, 1, -1));
    EXPECT_FLOAT_EQ(page->Canvas()->GetCamera().zoom(), 0.8f);
}

TEST(PriorityBoxSizer, HidesWholePrioritiesFromTheLowestAndShowsOverflowMeanwhile)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "sizer");
    auto* sizer = new PriorityBoxSizer(wxHORIZONTAL);
    auto add = [&](int width, int priority) {
        auto* w = new wxWindow(frame, wxID_ANY);
        w->SetMinSize(wxSize(width, 10));
        sizer->Add(w, 0, 0, 0, priority < 0 ? nullptr : new PriorityData(priority));
        return w;
    };
    wxWindow* fixed = add(100, -1);
    wxWindow* high = add(50, 9);
    wxWindow* low_a = add(50, 1);
    wxWindow* low_b = add(50, 1);
    wxWindow* overflow = add(20, PriorityData::OVERFLOW_ITEM);
    sizer->AddStretchSpacer();
    frame->SetSizer(sizer);
    frame->Show();

    const struct {
        int width;
        bool high, low, overflow;
    } cases[] = {
        {400, true, true, false},  // 270 fits
        {260, true, false, true},  // both priority-1 items go together
        {200, true, false, true},  // 270 - 100 = 170 < 200
        {160, false, false, true}, // 170 does not fit: the next priority goes too
        {400, true, true, false},  // everything back
    };
    for (const auto& c : cases) {
        sizer->SetDimension(wxPoint(0, 0), wxSize(c.width, 10));
        EXPECT_TRUE(fixed->IsShown()) << c.width;
        EXPECT_EQ(high->IsShown(), c.high) << c.width;
        EXPECT_EQ(low_a->IsShown(), c.low) << c.width;
        EXPECT_EQ(low_b->IsShown(), c.low) << c.width;
        EXPECT_EQ(overflow->IsShown(), c.overflow) << c.width;
    }
    // Visible items are laid out one after the other, hidden ones skipped.
    sizer->SetDimension(wxPoint(0, 0), wxSize(200, 10));
    EXPECT_EQ(high->GetPosition().x, 100);
    EXPECT_EQ(overflow->GetPosition().x, 150);
    frame->Destroy();
}

TEST(View3DPanel, StatisticsAndSliderRangeFromADrawing)
{
    PagePtr page = MakePage();
    View3DPanel* panel = page->Panel();
    EXPECT_EQ(Text(panel, View3DPanel::ID_X_MIN), "     ");

    GCMCConversionEvent summary(EVT_DRAW_FINISHED);
    summary.cutting_length = 120.5;
    summary.rapid_length = 40.2;
    summary.box_min = Coords(-1.5, 0, -3);
    summary.box_max = Coords(80, 45.25, 5);
    panel->ShowStatistics(summary);
    EXPECT_EQ(Text(panel, View3DPanel::ID_X_MIN), "-1.500 mm.");
    EXPECT_EQ(Text(panel, View3DPanel::ID_Y_MAX), "45.250 mm.");
    EXPECT_EQ(Text(panel, View3DPanel::ID_Z_MIN), "-3.000 mm.");
    EXPECT_EQ(Text(panel, View3DPanel::ID_PATH_LENGTH), "120.500 mm.");
    EXPECT_EQ(Text(panel, View3DPanel::ID_RAPID_LENGTH), "40.200 mm.");
    FlatSlider* slider = panel->GetPositionSlider();
    EXPECT_EQ(slider->GetMin(), 0);
    EXPECT_EQ(slider->GetMax(), 160);
    EXPECT_EQ(slider->GetTickFreq(), 16);

    summary.cutting_length = 2;
    summary.rapid_length = 1;
    panel->ShowStatistics(summary);
    EXPECT_EQ(slider->GetMax(), 10);
    EXPECT_EQ(slider->GetTickFreq(), 1);
}

// Long values in a narrow panel go one pair a row instead of being cut.
TEST(View3DPanel, StatisticsAreNeverCutInANarrowPanel)
{
    const int valueIds[] = {View3DPanel::ID_X_MIN,        View3DPanel::ID_X_MAX,      View3DPanel::ID_Y_MIN,
                            View3DPanel::ID_Y_MAX,        View3DPanel::ID_Z_MIN,      View3DPanel::ID_Z_MAX,
                            View3DPanel::ID_RAPID_LENGTH, View3DPanel::ID_PATH_LENGTH};
    for (const int width : {600, 230, 600}) {
        PagePtr page = MakePage(wxSize(width, 700));
        View3DPanel* panel = page->Panel();
        GCMCConversionEvent summary(EVT_DRAW_FINISHED);
        summary.cutting_length = 1234567.125;
        summary.rapid_length = 7654321.5;
        summary.box_min = Coords(-123456.5, -2345.25, -345.75);
        summary.box_max = Coords(123456.5, 2345.25, 345.75);
        panel->ShowStatistics(summary);
        gui_test::Pump(50);
        for (const int id : valueIds) {
            wxWindow* value = panel->FindWindow(id);
            ASSERT_NE(value, nullptr);
            EXPECT_GE(value->GetSize().x, value->GetBestSize().x) << width << " " << Text(panel, id);
            EXPECT_LE(value->GetRect().GetRight(), panel->GetClientSize().x) << width << " " << Text(panel, id);
        }
        const bool sideBySide = panel->FindWindow(View3DPanel::ID_X_MIN)->GetPosition().y ==
                                panel->FindWindow(View3DPanel::ID_X_MAX)->GetPosition().y;
        EXPECT_EQ(sideBySide, width == 600) << width;
    }
}

TEST(View3DPanel, PositionSliderPlacesTheToolAlongThePath)
{
    PagePtr page = MakePage();
    View3DPanel* panel = page->Panel();
    FlatSlider* slider = panel->GetPositionSlider();
    // Without a path the slider moves nothing.
    slider->DoAction("thumbmove", 30);
    EXPECT_TRUE(page->positions.empty());

    ShowSquare(page->Canvas());
    slider->DoAction("thumbmove", 150); // half-way along the right side
    ASSERT_EQ(page->positions.size(), 1u);
    EXPECT_EQ(page->positions[0].index, 1);
    EXPECT_EQ(page->positions[0].length, 150);
    EXPECT_FLOAT_EQ(page->positions[0].point.y, 50.0f);
    EXPECT_EQ(page->positions[0].point.line, 3);
    EXPECT_EQ(page->Canvas()->GetSimulatedIndex(), 1);
    EXPECT_FLOAT_EQ(page->Canvas()->GetSimulatedPoint().x, 100.0f);

    // Beyond the end: the last point, the whole path drawn.
    slider->DoAction("thumbmove", 1000);
    EXPECT_EQ(page->Canvas()->GetSimulatedIndex(), 4);
    EXPECT_EQ(page->positions.back().length, 1000);

    // Stop forgets the position and puts the slider back.
    Button(panel, View3DPanel::ID_STOP)->Click();
    EXPECT_EQ(page->Canvas()->GetSimulatedIndex(), -1);
    EXPECT_EQ(slider->GetValue(), 0);
}

TEST(View3DPanel, SpeedChooserSetsTheWorkersSpeedAndTheLabel)
{
    PagePtr page = MakePage();
    View3DPanel* panel = page->Panel();
    FlatButton* speed = Button(panel, View3DPanel::ID_SPEED);
    EXPECT_EQ(speed->GetLabel(), "Speed: x1");

    speed->Click();
    SpeedWindow* popup = nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (auto* w = dynamic_cast<SpeedWindow*>(child))
            popup = w;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    FlatSlider* slider = popup->GetSlider();
    EXPECT_EQ(slider->GetId(), SpeedWindow::ID_SPEED_SLIDER);
    EXPECT_EQ(slider->GetValue(), 1);
    EXPECT_EQ(slider->GetMax(), 50);
    EXPECT_EQ(popup->GetSize().x, 150);
    // Right edges line up; the popup stands above the button.
    const wxRect button = speed->GetScreenRect();
    EXPECT_EQ(popup->GetScreenRect().GetRight(), button.GetRight());
    EXPECT_EQ(popup->GetScreenRect().GetBottom() + 1, button.y - 5);

    slider->DoAction("end");
    EXPECT_EQ(page->TheWorker().GetSimulationSpeed(), 50);
    EXPECT_EQ(speed->GetLabel(), "Speed: x50");
    slider->DoAction("thumbmove", 7);
    EXPECT_EQ(page->TheWorker().GetSimulationSpeed(), 7);
    EXPECT_EQ(speed->GetLabel(), "Speed: x7");

    popup->Dismiss();
    gui_test::Pump(50);
}

namespace {

SpeedWindow* FindSpeedWindow(wxWindow* panel)
{
    for (wxWindow* child : panel->GetChildren())
        if (auto* popup = dynamic_cast<SpeedWindow*>(child); popup && !popup->IsBeingDeleted())
            return popup;
    return nullptr;
}

} // namespace

TEST(View3DPanel, SpeedChooserFollowsTheMouseAndGoesAwayOnAClickElsewhere)
{
    PagePtr page = MakePage();
    View3DPanel* panel = page->Panel();
    FlatButton* speed = Button(panel, View3DPanel::ID_SPEED);
    wxUIActionSimulator mouse;
    mouse.MouseMove(speed->GetScreenRect().GetPosition() + wxPoint(10, 8));
    mouse.MouseClick();
    ASSERT_TRUE(gui_test::WaitFor([&] { return FindSpeedWindow(panel) && FindSpeedWindow(panel)->IsShown(); }));

    // Drag the thumb to the right end.
    FlatSlider* slider = FindSpeedWindow(panel)->GetSlider();
    const wxRect thumb = slider->GetThumbRect();
    const wxPoint grab = slider->ClientToScreen(wxPoint(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2));
    mouse.MouseMove(grab);
    mouse.MouseDown();
    for (int dx = 10; dx <= 200; dx += 10)
        mouse.MouseMove(grab + wxPoint(dx, 0));
    mouse.MouseUp();
    EXPECT_TRUE(gui_test::WaitFor([&] { return page->TheWorker().GetSimulationSpeed() == 50; }))
        << page->TheWorker().GetSimulationSpeed();
    EXPECT_EQ(speed->GetLabel(), "Speed: x50");

    // A click on the canvas dismisses the chooser.
    mouse.MouseMove(page->Canvas()->GetScreenRect().GetPosition() + wxPoint(50, 50));
    mouse.MouseClick();
    EXPECT_TRUE(gui_test::WaitFor([&] { return FindSpeedWindow(panel) == nullptr; }));
}

TEST(View3DPanel, CloseButtonHidesThePanelAndAsksForALayout)
{
    PagePtr page = MakePage();
    Button(page->Panel(), View3DPanel::ID_CLOSE)->Click();
    EXPECT_FALSE(page->Panel()->IsShown());
    EXPECT_EQ(page->closed, 1);
}

TEST(View3DPanel, RealProgramInBothThemesFromTopAndIsometric)
{
    SettingsScope settings;
    settings.Config().Set3DStyle(View3D::SHOW_AXIS | View3D::SHOW_BOX | View3D::SHOW_RAPID);
    for (const char* theme_id : {"BLACK", "WHITE"}) {
        theme_test::ThemeScope theme(theme_id);
        ExArtProvider::ForgetCachedBitmaps(); // icons in this theme's colours
        PagePtr page = MakePage(wxSize(460, 780));
        ASSERT_TRUE(page->DrawProgram(wxString(gui_test::SourceDir()) + "/data/samples/bracket.ngc"));
        View3D* canvas = page->Canvas();
        EXPECT_GT(canvas->GetPath().size(), 100u) << "arcs and drill cycles give many points";
        EXPECT_EQ(page->statistics, 1);
        for (const auto& [preset, name] : {std::pair{0, "top"}, std::pair{6, "isometric"}}) {
            canvas->SelectPreset(preset);
            const wxImage image = canvas->RenderToImage();
            EXPECT_GT(theme_test::CountColour(image, ThemeColour("view3d_g1")), 200) << name;
            EXPECT_GT(theme_test::CountColour(image, ThemeColour("view3d_g0")), 20) << name;
            ScreenShot(page.get(), canvas, std::string("view3d_panel_") + theme_id + "_" + name);
        }
    }
}
