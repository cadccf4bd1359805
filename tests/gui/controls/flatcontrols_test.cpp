// The flat themed button, line, renderer and sash window, in real windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/sizer.h>

#include "art/exartprovider.h"
#include "art/themecolour.h"
#include "commands/commandids.h"
#include "controls/flatbutton.h"
#include "controls/flatrenderer.h"
#include "controls/flatsashwindow.h"
#include "controls/flatscrollbar.h"
#include "controls/flatslider.h"
#include "controls/flatstaticline.h"
#include "controls/flattraits.h"
#include "flat_fixture.h"

using flat_test::FlatControlsTest;
using flat_test::Look;
using flat_test::SendMouse;
using theme_test::Colours;
using theme_test::CountColour;
using theme_test::Hex;
using theme_test::OpaqueColours;
using theme_test::PixelHex;
using theme_test::Render;
using theme_test::ThemeScope;

namespace {

// ---- FlatButton -------------------------------------------------------------

class FlatButtonTest : public FlatControlsTest {
protected:
    // Installs the art provider before any button asks it for icons and drops its cached bitmaps,
    // so every test in this fixture starts without bitmaps left by an earlier test.
    void SetUp() override
    {
        FlatControlsTest::SetUp();
        ExArtProvider::Install();
        ExArtProvider::ForgetCachedBitmaps();
    }
    // Creates a button on the fixture's panel, which as parent owns and deletes it; the width is
    // the minimum width plus 60 so the content has room to spare, the height is 30, and it sits at
    // (10, 10), clear of the panel's edge.
    FlatButton* MakeButton(const wxString& label, int flags, const wxString& art = wxString())
    {
        auto* button = new FlatButton(panel, wxID_ANY, label, flags, art);
        button->SetSize(button->GetMinSize().x + 60, 30);
        button->Move(10, 10);
        return button;
    }
};

TEST_F(FlatButtonTest, ColourSlotsComeFromTheTheme)
{
    ThemeScope theme("WHITE");
    // One theme key per colour slot, in slot order, so the array must hold exactly COLOUR_COUNT
    // entries; the repeated hover text keys mean the pressed text slots share the hover text
    // colours, and the keys are used as they are spelled.
    const char* keys[FlatButton::COLOUR_COUNT] = {"ctrl",
                                                  "ctrl_hover",
                                                  "ctrl_pressed",
                                                  "ctrl_text",
                                                  "ctrl_text_hover",
                                                  "ctrl_text_hover",
                                                  "ctrl_active",
                                                  "ctrl_active_hover",
                                                  "ctrl_active_pressed",
                                                  "ctrl_active_text",
                                                  "control_active_text_hover",
                                                  "control_active_text_hover",
                                                  "border"};
    // The art id makes the button load its three bitmaps, which are checked after the colours.
    FlatButton* button = MakeButton("Open", 0, ART_SAVE_C);
    for (int i = 0; i < FlatButton::COLOUR_COUNT; ++i)
        EXPECT_EQ(Hex(button->m_colours[i]), Hex(ThemeColour(keys[i]))) << keys[i];
    // Each bitmap is expected to hold a single opaque colour, the theme's icon colour for its
    // state: normal, hover and disabled.
    EXPECT_EQ(OpaqueColours(button->m_bitmap), std::vector<std::string>{Hex(ThemeColour("bitmap_cmd"))});
    EXPECT_EQ(OpaqueColours(button->m_bitmapHover), std::vector<std::string>{Hex(ThemeColour("bitmap_cmd_hover"))});
    EXPECT_EQ(OpaqueColours(button->m_bitmapDisabled),
              std::vector<std::string>{Hex(ThemeColour("bitmap_cmd_disable"))});
}

// Background and text of each mouse state, plain and active, in both themes.
TEST_F(FlatButtonTest, StatesDrawInTheirThemeColours)
{
    struct Case {
        int flags;
        wxEventType event; // brings the button to its state
        const char* background;
        const char* text;
    };
    // Pressed states expect the hover text colour, since the pressed text slots use the same keys
    // as hover.
    const Case cases[] = {
        {0, wxEVT_NULL, "ctrl", "ctrl_text"},
        {0, wxEVT_ENTER_WINDOW, "ctrl_hover", "ctrl_text_hover"},
        {0, wxEVT_LEFT_DOWN, "ctrl_pressed", "ctrl_text_hover"},
        {FlatButton::ACTIVE, wxEVT_NULL, "ctrl_active", "ctrl_active_text"},
        {FlatButton::ACTIVE, wxEVT_ENTER_WINDOW, "ctrl_active_hover", "control_active_text_hover"},
        {FlatButton::ACTIVE, wxEVT_LEFT_DOWN, "ctrl_active_pressed", "control_active_text_hover"},
    };
    // ThemeScope switches the theme for this loop pass only; buttons are made inside it so they
    // take that theme's colours.
    for (const char* themeId : {"BLACK", "WHITE"}) {
        ThemeScope theme(themeId);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(themeId) + " " + c.background);
            FlatButton* button = MakeButton("IIII HHHH", c.flags);
            // A null event leaves the fresh button in its normal state; enter and left-down bring
            // it to hover and pressed.
            if (c.event != wxEVT_NULL)
                SendMouse(button, c.event, wxPoint(3, 3));
            const wxImage image = Look(button);
            // Pixel (1, 1) lies in the background corner, away from the label; more than ten
            // text-coloured pixels show the label is drawn in the state's text colour.
            EXPECT_EQ(PixelHex(image, 1, 1), Hex(ThemeColour(c.background)));
            EXPECT_GT(CountColour(image, ThemeColour(c.text)), 10);
            // A pressed button is released far outside, which ends the press without a click, so
            // no capture or pressed state carries into the next case.
            if (c.event == wxEVT_LEFT_DOWN)
                SendMouse(button, wxEVT_LEFT_UP, wxPoint(-50, -50));
            // Destroying the button keeps only one test button on the panel per case.
            button->Destroy();
        }
    }
}

// Drives the real mouse through wxUIActionSimulator, so states change only as the platform
// delivers events; each step waits for the state instead of assuming it.
TEST_F(FlatButtonTest, RealMouseHoversPressesAndClicks)
{
    ThemeScope theme("BLACK");
    FlatButton* button = MakeButton("Check", FlatButton::ICON_RIGHT, ART_VERIFY_C);
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    // Lets the new button be shown and laid out before the simulated pointer arrives.
    gui_test::Pump(50);

    wxUIActionSimulator sim;
    sim.MouseMove(button->ClientToScreen(wxPoint(10, 15)));
    ASSERT_TRUE(gui_test::WaitFor([&] { return button->GetMouseState() == FlatButton::HOVER; }));
    wxImage shot(gui_test::Screenshot(button, "flatbutton_hover"));
    EXPECT_EQ(PixelHex(shot, 2, 2), Hex(ThemeColour("ctrl_hover")));
    // More than five pixels in the hover icon colour show the icon switches bitmap together with
    // the background.
    EXPECT_GT(CountColour(shot, ThemeColour("bitmap_cmd_hover")), 5); // the hover icon

    sim.MouseDown();
    ASSERT_TRUE(gui_test::WaitFor([&] { return button->GetMouseState() == FlatButton::PRESSED; }));
    shot = wxImage(gui_test::Screenshot(button, "flatbutton_pressed"));
    EXPECT_EQ(PixelHex(shot, 2, 2), Hex(ThemeColour("ctrl_pressed")));
    sim.MouseUp();
    // The click comes on release, after which the button is back to normal rather than hover
    // although the pointer is still over it.
    ASSERT_TRUE(gui_test::WaitFor([&] { return clicks == 1; }));
    EXPECT_EQ(button->GetMouseState(), FlatButton::NORMAL);

    // Moving far away and waiting 100 ms (the predicate never holds) checks that leaving after the
    // click changes no state and sends no second click.
    sim.MouseMove(1250, 780);
    gui_test::WaitFor([&] { return false; }, 100);
    EXPECT_EQ(button->GetMouseState(), FlatButton::NORMAL);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FlatButtonTest, ReleaseInsideClicksAndReleaseOutsideDoesNot)
{
    ThemeScope theme("BLACK");
    FlatButton* button = MakeButton("Stop", 0);
    int clicks = 0;
    // Binding on the panel checks that the button event propagates to the parent, carrying the
    // button as its object and the button's id.
    panel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetEventObject(), button);
        EXPECT_EQ(e.GetId(), button->GetId());
        ++clicks;
    });

    SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    SendMouse(button, wxEVT_LEFT_UP, wxPoint(6, 6));
    EXPECT_EQ(clicks, 1);

    SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    // A press followed by leaving the window keeps the button pressed, and a release outside then
    // clears the press and the mouse capture without a click.
    SendMouse(button, wxEVT_LEAVE_WINDOW, wxPoint(-5, 5));
    EXPECT_EQ(button->GetMouseState(), FlatButton::PRESSED); // leaving does not end a press
    SendMouse(button, wxEVT_LEFT_UP, wxPoint(-5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetMouseState(), FlatButton::NORMAL);
    EXPECT_FALSE(button->HasCapture());

    // A release inside counts wherever the press began.
    SendMouse(button, wxEVT_LEFT_UP, wxPoint(5, 5));
    EXPECT_EQ(clicks, 2);
}

TEST_F(FlatButtonTest, CommandIdReachesTheMainFrameAfterTheClickEvent)
{
    ThemeScope theme("BLACK");
    // The command goes to the application's top window, so the frame is made top window for this
    // test and the previous one is restored at the end.
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    std::vector<std::string> order;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { order.push_back("menu " + std::to_string(e.GetId())); });
    FlatButton* button = MakeButton("Open", FlatButton::ICON_RIGHT, wxART_FILE_OPEN);
    button->m_commandId = ID_CMD_OPEN_FILE;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        order.push_back("button");
        // Skip lets the button event go on past this handler after it is recorded.
        e.Skip();
    });

    SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    SendMouse(button, wxEVT_LEFT_UP, wxPoint(5, 5));
    // Right after the release only the button event is recorded; the menu event with the command
    // id arrives later from the event queue, which WaitFor pumps until it comes.
    EXPECT_EQ(order, std::vector<std::string>{"button"}); // the command is queued
    gui_test::WaitFor([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"button", "menu " + std::to_string(ID_CMD_OPEN_FILE)}));

    // Without a command id only the button event goes out.
    button->m_commandId = -1;
    // Click takes the same path as a mouse click, so exactly one more entry, the button event
    // alone, is expected.
    button->Click();
    gui_test::Pump(50);
    EXPECT_EQ(order.size(), 3u);
    wxTheApp->SetTopWindow(previousTop);
}

TEST_F(FlatButtonTest, MinimumSizeIsContentPlusMargins)
{
    ThemeScope theme("BLACK");
    FlatButton* button = MakeButton("", FlatButton::NO_BACKGROUND);
    // With no bitmap and no label the minimum size is the margins alone: 6 pixels each side
    // across, 4 each side down.
    EXPECT_EQ(button->GetMinSize(), wxSize(12, 8)); // margins only
    // Assigning the bitmap directly does not resize; UpdateMinSize recomputes it: 16 + 12 by 16 +
    // 8 gives 28 by 24.
    button->m_bitmap = wxBitmap(16, 16);
    button->UpdateMinSize();
    EXPECT_EQ(button->GetMinSize(), wxSize(28, 24));

    button->SetLabel("Open");
    EXPECT_EQ(button->GetMinSize(), wxSize(28, 24)); // a label change alone does not
    button->UpdateMinSize();
    const wxSize text = button->GetTextExtent("Open");
    // With icon and label the width adds the text width and a 6-pixel gap, and the height is the
    // taller of icon and text plus the margins.
    EXPECT_EQ(button->GetMinSize(), wxSize(28 + text.x + 6, std::max(16, text.y) + 8));

    // An art id without an icon: no bitmaps, laid out as text only.
    FlatButton* plain = MakeButton("Open", FlatButton::ICON_RIGHT, "ART_NO_SUCH_ICON");
    EXPECT_FALSE(plain->m_bitmap.IsOk());
    // An art id with no icon leaves no bitmap, so the size is the text plus margins, with no gap.
    EXPECT_EQ(plain->GetMinSize(), wxSize(text.x + 12, text.y + 8));
}

TEST_F(FlatButtonTest, IconAndLabelPlacesFollowTheFlags)
{
    ThemeScope theme("BLACK");
    // Expected content places for one flag set and button width; the -1 fields are worked out from
    // the minimum size in the loop.
    struct Case {
        int flags;
        int width;
        int iconX;
        int labelX;     // -1: computed below for the centred cases
        int labelWidth; // -1: likewise
    };
    // 12 x 12 icon, margins 6 x 4, gap 6.
    const Case cases[] = {
        {FlatButton::ICON_LEFT, 200, 6, 24, 170}, {FlatButton::ICON_RIGHT, 200, 181, 6, 170}, {0, 200, 182, 6, 170},
        {FlatButton::CENTRE, 200, -1, -1, -1},    {FlatButton::CENTRE, 30, -1, -1, -1},
    };
    // For ICON_LEFT at width 200: icon at the 6-pixel margin, label at 6 + 12 + 6 = 24 and label
    // width 200 - 12 - 12 - 6 = 170; ICON_RIGHT and no flag keep the label at 6 with the same
    // width and put the icon at the right.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " width " << c.width);
        FlatButton* button = MakeButton("Save", c.flags, ART_SAVE_C);
        // SetSize overrides MakeButton's width, so each case lays out at its own width and a
        // height of 40.
        button->SetSize(c.width, 40);
        wxRect label;
        wxPoint icon;
        button->GetContentLayout(&label, &icon);
        // The 12-pixel icon is centred down the 40-pixel height: (40 - 12) / 2 = 14.
        EXPECT_EQ(icon.y, 14);
        if (c.flags & FlatButton::CENTRE) {
            const int m = button->GetMinSize().x;
            // Centred, the label is as wide as the minimum width less margins, icon and gap, that
            // is the text width, and label and icon are centred as a block; when the width is
            // under the minimum, as it can be at 30, the label starts at 0.
            EXPECT_EQ(label.width, m - 12 - 6 - 12);
            EXPECT_EQ(label.x, c.width < m ? 0 : (c.width - m) / 2 + 6);
            EXPECT_EQ(icon.x, label.x + label.width + 6);
        } else {
            EXPECT_EQ(icon.x, c.iconX);
            EXPECT_EQ(label.x, c.labelX);
            EXPECT_EQ(label.width, c.labelWidth);
        }
        // The label rectangle spans the height inside the 4-pixel margins: 40 - 8 = 32.
        EXPECT_EQ(label.y, 4);
        EXPECT_EQ(label.height, 32);
        button->Destroy();
    }
}

TEST_F(FlatButtonTest, DisabledButtonKeepsItsColoursAndShowsTheDisabledIcon)
{
    ThemeScope theme("WHITE");
    FlatButton* button = MakeButton("Play", FlatButton::ICON_LEFT, ART_PLAY_C);
    // The button is hovered before being disabled, so the check shows the hover background is kept
    // while the icon switches to the disabled bitmap.
    SendMouse(button, wxEVT_ENTER_WINDOW, wxPoint(3, 3));
    button->Disable();
    const wxImage image = Look(button);
    EXPECT_EQ(PixelHex(image, 1, 1), Hex(ThemeColour("ctrl_hover")));
    EXPECT_GT(CountColour(image, ThemeColour("bitmap_cmd_disable")), 5);
    EXPECT_EQ(CountColour(image, ThemeColour("bitmap_cmd_hover")), 0);

    // Enabling again brings back the hover icon, the hover state having lasted through the
    // disabled spell.
    button->Enable();
    const wxImage enabled = Look(button);
    EXPECT_GT(CountColour(enabled, ThemeColour("bitmap_cmd_hover")), 5);
}

TEST_F(FlatButtonTest, NoBackgroundFlagDrawsOnTheParentColour)
{
    ThemeScope theme("BLACK");
    // A distinct green panel background makes any pixel drawn by the button itself stand out.
    panel->SetBackgroundColour(wxColour(10, 200, 30));
    FlatButton* button = MakeButton("", FlatButton::NO_BACKGROUND, ART_CLOSE_C);
    const wxImage image = Look(button);
    // #0AC81E is the panel's (10, 200, 30), so the corner shows the parent, and no pixel has the
    // control colour.
    EXPECT_EQ(PixelHex(image, 1, 1), "#0AC81E");
    EXPECT_EQ(CountColour(image, ThemeColour("ctrl")), 0);
}

// ---- FlatStaticLine and FlatRenderer -----------------------------------------

TEST_F(FlatControlsTest, StaticLineIsTwoPixelsOfLineOverStaticLineColour)
{
    ThemeScope theme("WHITE");
    // The horizontal line expands across the panel; the vertical one gets proportion 1 so it takes
    // height while staying 2 pixels wide.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* horizontal = new FlatStaticLine(panel, wxID_ANY);
    auto* vertical = new FlatStaticLine(panel, wxID_ANY, wxDefaultPosition, wxLI_VERTICAL);
    sizer->Add(horizontal, 0, wxEXPAND | wxALL, 10);
    sizer->Add(vertical, 1, wxALL, 10);
    panel->SetSizer(sizer);
    // A red foreground sets the line colour, told apart from the theme's static line background.
    horizontal->SetForegroundColour(*wxRED);
    vertical->SetForegroundColour(*wxRED);
    panel->Layout();
    gui_test::Pump(50);

    EXPECT_EQ(horizontal->GetSize().y, 2);
    EXPECT_GT(horizontal->GetSize().x, 300);
    EXPECT_EQ(vertical->GetSize().x, 2);
    EXPECT_EQ(Hex(horizontal->GetBackgroundColour()), Hex(ThemeColour("static_line")));

    const wxImage h(gui_test::Screenshot(horizontal, "staticline_h"));
    // The first row or column is the foreground colour and the second the background colour,
    // giving a two-tone line.
    EXPECT_EQ(PixelHex(h, 50, 0), "#FF0000");
    EXPECT_EQ(PixelHex(h, 50, 1), Hex(ThemeColour("static_line")));
    const wxImage v(gui_test::Screenshot(vertical, "staticline_v"));
    EXPECT_EQ(PixelHex(v, 0, 50), "#FF0000");
    EXPECT_EQ(PixelHex(v, 1, 50), Hex(ThemeColour("static_line")));
}

TEST(FlatRenderer, SelectionRectangleIsThePlainCurrentPenAndBrush)
{
    // FlatTraits is expected to hand out a FlatRenderer, owned here by the unique_ptr.
    FlatTraits traits;
    std::unique_ptr<wxRendererNative> renderer(traits.CreateRenderer());
    ASSERT_NE(dynamic_cast<FlatRenderer*>(renderer.get()), nullptr);

    // The renderer calls need a window, so a bare frame serves and is destroyed at the end.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Brelvo renderer");
    // Selected, focused and current flags are all tried to show they change nothing in the
    // drawing.
    for (int flags : {0, int(wxCONTROL_SELECTED), int(wxCONTROL_SELECTED | wxCONTROL_FOCUSED | wxCONTROL_CURRENT)}) {
        SCOPED_TRACE(flags);
        const wxImage image = Render(wxSize(40, 20), *wxBLACK, [&](wxDC& dc) {
            dc.SetPen(*wxBLUE_PEN);
            dc.SetBrush(*wxRED_BRUSH);
            renderer->DrawItemSelectionRect(frame, dc, wxRect(5, 5, 30, 10), flags);
        });
        // The brush inside, the pen's colour on the edge, nothing around it.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::string c = PixelHex(image, x, y);
                if (x > 5 && x < 34 && y > 5 && y < 14) {
                    EXPECT_EQ(c, "#FF0000") << x << "," << y;
                } else if (x < 5 || x > 35 || y < 5 || y > 15) {
                    EXPECT_EQ(c, "#000000") << x << "," << y;
                }
            }
        EXPECT_GT(image.GetBlue(5, 10), 200);
    }
    // Everything else is the platform renderer's.
    EXPECT_EQ(renderer->GetHeaderButtonHeight(frame), wxRendererNative::GetDefault().GetHeaderButtonHeight(frame));
    frame->Destroy();
}

// ---- FlatSashWindow ---------------------------------------------------------

TEST_F(FlatControlsTest, SashWindowDrawsFlatSashesAndOptionalBorder)
{
    ThemeScope theme("WHITE");
    // Id 126 at the given place and size; the window's defaults are checked before any sash is
    // shown.
    auto* sash = new FlatSashWindow(panel, 126, wxPoint(10, 10), wxSize(200, 100));
    EXPECT_EQ(sash->GetName(), "sashWindow");
    // Neither 3D style is set, and children are clipped out of the window's own painting.
    EXPECT_FALSE(sash->HasFlag(wxSW_3DSASH) || sash->HasFlag(wxSW_3DBORDER));
    EXPECT_TRUE(sash->HasFlag(wxCLIP_CHILDREN));
    EXPECT_EQ(sash->GetDefaultBorderSize(), 3);
    EXPECT_EQ(sash->GetExtraBorderSize(), 0);
    EXPECT_EQ(sash->GetMinimumSizeX(), 0);
    EXPECT_EQ(sash->GetMaximumSizeX(), 10000);
    // The sash face colour comes from the theme's static line key.
    const std::string face = Hex(ThemeColour("static_line"));
    EXPECT_EQ(Hex(sash->GetFaceColour()), face);

    sash->SetSashVisible(wxSASH_LEFT, true);
    // A visible left sash takes a 3-pixel margin, matching the default border size.
    EXPECT_EQ(sash->GetEdgeMargin(wxSASH_LEFT), 3);
    wxImage image = Look(sash);
    // Columns 0 to 2 are the flat sash in the face colour; column 3 and the far right column stay
    // black, unpainted by the sash.
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(PixelHex(image, x, 50), face) << x;
    EXPECT_EQ(PixelHex(image, 3, 50), "#000000");
    EXPECT_EQ(PixelHex(image, 199, 50), "#000000");

    sash->SetSashVisible(wxSASH_LEFT, false);
    sash->SetSashVisible(wxSASH_BOTTOM, true);
    // Adding wxSW_BORDER draws a black frame along the top and sides; Draw renders straight onto a
    // white image here, so pixels it leaves alone stay white.
    sash->SetWindowStyleFlag(sash->GetWindowStyleFlag() | wxSW_BORDER);
    image = Render(sash->GetClientSize(), *wxWHITE, [&](wxDC& dc) { sash->Draw(dc); });
    EXPECT_EQ(PixelHex(image, 100, 0), "#000000"); // border
    EXPECT_EQ(PixelHex(image, 0, 50), "#000000");
    EXPECT_EQ(PixelHex(image, 198, 50), "#000000");
    // The bottom sash covers rows 97 to 99 of the 100-pixel height, painting over the frame's
    // bottom edge.
    EXPECT_EQ(PixelHex(image, 100, 97), face); // bottom sash over the border
    EXPECT_EQ(PixelHex(image, 100, 99), face);
    EXPECT_EQ(PixelHex(image, 100, 50), "#FFFFFF");
}

TEST_F(FlatControlsTest, SashWindowResizeLeavesTheChildAlone)
{
    ThemeScope theme("BLACK");
    auto* sash = new FlatSashWindow(panel, wxID_ANY, wxPoint(10, 10), wxSize(200, 100));
    auto* child = new wxWindow(sash, wxID_ANY, wxPoint(20, 20), wxSize(30, 30));
    // Growing the sash window must not move or resize its child, which keeps its own rectangle.
    sash->SetSize(300, 150);
    gui_test::Pump(50);
    EXPECT_EQ(child->GetRect(), wxRect(20, 20, 30, 30));
}

TEST_F(FlatControlsTest, DraggingTheSashReportsTheNewSize)
{
    ThemeScope theme("BLACK");
    auto* sash = new FlatSashWindow(panel, 126, wxPoint(150, 20), wxSize(200, 150));
    sash->SetSashVisible(wxSASH_LEFT, true);
    // The owner remembers the dragged width and applies it, as a page does.
    int remembered = -1;
    int drags = 0;
    // The handler sees every drag report but applies only an OK status, keeping the right edge
    // where it was: new x = old x + old width - new width.
    panel->Bind(wxEVT_SASH_DRAGGED, [&](wxSashEvent& e) {
        ++drags;
        EXPECT_EQ(e.GetEdge(), wxSASH_LEFT);
        if (e.GetDragStatus() != wxSASH_STATUS_OK)
            return;
        remembered = e.GetDragRect().width;
        sash->SetSize(sash->GetPosition().x + sash->GetSize().x - remembered, sash->GetPosition().y, remembered,
                      sash->GetSize().y);
    });
    gui_test::Pump(50);

    wxUIActionSimulator sim;
    // The press starts at x = 1, inside the 3-pixel left sash, halfway down.
    const wxPoint start = sash->ClientToScreen(wxPoint(1, 75));
    sim.MouseMove(start);
    gui_test::Pump(30);
    sim.MouseDown();
    gui_test::Pump(30);
    // Five steps of 10 pixels drag the sash 50 pixels left, pumping between moves so each motion
    // is handled.
    for (int dx = 10; dx <= 50; dx += 10) {
        sim.MouseMove(start - wxPoint(dx, 0));
        gui_test::Pump(20);
    }
    sim.MouseUp();
    ASSERT_TRUE(gui_test::WaitFor([&] { return drags > 0; }));
    // Exactly one report arrives, on release, giving width 200 + 50 = 250 and x 150 - 50 = 100,
    // within 3 pixels.
    EXPECT_EQ(drags, 1);
    EXPECT_NEAR(remembered, 250, 3);
    EXPECT_NEAR(sash->GetSize().x, 250, 3);
    EXPECT_NEAR(sash->GetPosition().x, 100, 3);
}

// ---- all of them, for a look -------------------------------------------------

TEST_F(FlatControlsTest, ScreenshotsInBothThemes)
{
    // Builds a page of every flat control in each theme and saves a screenshot of it; only the
    // hover button's colour is checked.
    ExArtProvider::Install();
    for (const char* themeId : {"BLACK", "WHITE"}) {
        ThemeScope theme(themeId);
        // Cached bitmaps are dropped inside each theme pass so the icons follow the current theme.
        ExArtProvider::ForgetCachedBitmaps();
        wxPanel* page = new wxPanel(panel, wxID_ANY, wxPoint(0, 0), wxSize(420, 300));
        page->SetBackgroundColour(ThemeColour("window_3dview"));
        page->SetForegroundColour(ThemeColour("window_txt"));
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new FlatButton(page, wxID_ANY, "Check", FlatButton::ICON_RIGHT, ART_VERIFY_C), 0, wxALL, 4);
        auto* hover = new FlatButton(page, wxID_ANY, "3D view", FlatButton::ICON_RIGHT, ART_DRAW3D_C);
        row->Add(hover, 0, wxALL, 4);
        auto* active = new FlatButton(page, wxID_ANY, " AXIS ", FlatButton::CENTRE | FlatButton::ACTIVE);
        row->Add(active, 0, wxALL, 4);
        auto* disabled = new FlatButton(page, wxID_ANY, "Save", FlatButton::ICON_RIGHT, ART_SAVE_C);
        disabled->Disable();
        row->Add(disabled, 0, wxALL, 4);
        row->Add(new FlatButton(page, wxID_ANY, "", FlatButton::NO_BACKGROUND, ART_CLOSE_C), 0, wxALL, 4);
        column->Add(row);
        column->Add(new FlatStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
        auto* icons = new wxBoxSizer(wxHORIZONTAL);
        for (const char* id : {"wxART_NEW", "wxART_FOLDER", "ART_SAVE_C", "wxART_FILE_OPEN", "ART_PREFERENCES_C",
                               "ART_UPDATE_C", "ART_VERIFY_C", "ART_PAUSE_C", "ART_PLAY_C", "ART_STOP_C", "ART_CLOSE_C",
                               "ART_CONVERT_C", "ART_DRAW3D_C", "ART_ADD_C", "ART_MAIL_C"})
            icons->Add(new FlatButton(page, wxID_ANY, "", FlatButton::NO_BACKGROUND, id), 0, wxALL, 1);
        column->Add(icons, 0, wxTOP, 6);
        // Id 158, value 400 in 0 to 1000, stretched across the column.
        auto* position = new FlatSlider(page, 158, 400, 0, 1000);
        column->Add(position, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
        auto* speed = new FlatSlider(page, 159, 10, 1, 50, wxDefaultPosition, wxSize(150, -1),
                                     wxSL_HORIZONTAL | wxSL_LABELS | wxSL_TICKS | wxSL_BOTTOM);
        speed->SetBackgroundColour(ThemeColour("window"));
        speed->SetForegroundColour(ThemeColour("window_txt"));
        column->Add(speed, 0, wxLEFT | wxTOP, 12);
        auto* bottom = new wxBoxSizer(wxHORIZONTAL);
        auto* sash = new FlatSashWindow(page, wxID_ANY, wxDefaultPosition, wxSize(200, 80));
        sash->SetSashVisible(wxSASH_TOP, true);
        sash->SetBackgroundColour(ThemeColour("window"));
        bottom->Add(sash, 1, wxEXPAND | wxALL, 8);
        // The scroll bar scrolls the page itself, orientation 0 being vertical, with position 30,
        // thumb size 20, range 100 and page 20.
        auto* bar = new FlatScrollBar(page, page, 0);
        bar->SetScrollbar(30, 20, 100, 20);
        bottom->Add(bar, 0, wxEXPAND | wxALL, 8);
        column->Add(bottom, 1, wxEXPAND);
        page->SetSizer(column);
        page->Layout();
        gui_test::Pump(50);
        // Hover is set after layout and pumping so the button is in its final place when the
        // screenshot is taken.
        SendMouse(hover, wxEVT_ENTER_WINDOW, wxPoint(2, 2));
        const wxImage image(gui_test::Screenshot(page, std::string("flat_") + themeId));
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(PixelHex(image, hover->GetPosition().x + 2, hover->GetPosition().y + 2),
                  Hex(ThemeColour("ctrl_hover")));
        // The page and all its controls go before the next theme, and pumping lets the deletion
        // finish.
        page->Destroy();
        gui_test::Pump(20);
    }
}

} // namespace
