// The code-description tip, and how coloured documents look in both themes.
#include "edit_fixture.h"

#include <cstring>

#include <wx/dcscreen.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "controls/flattipwindow.h"

namespace {

// The texts of the tip's labels, in order.
std::vector<wxString> TipLabels(FlatTipWindow* tip)
{
    std::vector<wxString> labels;
    for (wxWindow* child : tip->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            labels.push_back(label->GetLabel());
    return labels;
}

wxColour NameColour(FlatTipWindow* tip)
{
    for (wxWindow* child : tip->GetChildren())
        if (dynamic_cast<wxStaticText*>(child))
            return child->GetForegroundColour();
    return wxColour();
}

// A pixel of a saved screenshot.
wxColour PixelAt(const std::string& png, int x, int y)
{
    wxImage image(png, wxBITMAP_TYPE_PNG);
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

std::string ReadSample(const std::string& relative)
{
    return EditFixture::ReadBytes(gui_test::SourceDir() + "/" + relative);
}

const char kGcmcSample[] = "/* Four holes on a circle, then a square pocket.\n"
                           " * Comments may run over several lines. */\n"
                           "include(\"cc_hole.inc.gcmc\");\n"
                           "\n"
                           "feedrate(400.0mm);\n"
                           "radius = 12.5mm;\n"
                           "depth = -1.5mm;   // cutting depth\n"
                           "function hole(center)\n"
                           "{\n"
                           "    goto(center + [-, -, 1mm]);\n"
                           "    move([-, -, depth]);\n"
                           "    circle_cw(center);\n"
                           "    goto([-, -, 1mm]);\n"
                           "}\n"
                           "foreach([0deg, 90deg, 180deg, 270deg]; a) {\n"
                           "    hole([radius * cos(a), radius * sin(a)]);\n"
                           "}\n"
                           "if (isdefined(\"pocket\")) {\n"
                           "    message(\"pocket size: \", 20mm);\n"
                           "}\n";

} // namespace

using EditTipTest = EditFixture;

TEST_F(EditTipTest, AGCodeLineListsItsCodesWithTheirValues)
{
    edit->LoadFile(WriteBytes("part.ngc", "G01 X10 F250\n   \nS1000 M3\nG38.2 Z-5 F100\n"));
    const wxPoint at = edit->ClientToScreen(wxPoint(40, 10));
    // Anywhere on the line, a space too: the whole line is described.
    ASSERT_TRUE(edit->ShowDescriptionTip(3, at));
    ASSERT_NE(edit->GetTipWindow(), nullptr);
    EXPECT_EQ(edit->GetTipWindow()->GetRowCount(), 2);
    EXPECT_EQ(TipLabels(edit->GetTipWindow()),
              (std::vector<wxString>{"G1", "Linear move\nto X 10 at F 250", "", "Feed rate 250"}));
    // The name in the colour of G words of the theme's style file.
    EXPECT_EQ(NameColour(edit->GetTipWindow()), wxColour("#55AADD"));
    EXPECT_EQ(edit->GetTipWindow()->GetPosition(), at);
    gui_test::Screenshot(edit->GetTipWindow(), "edit_tip_gcode");

    // A blank line shows nothing, and closes the open tip.
    EXPECT_FALSE(edit->ShowDescriptionTip(edit->PositionFromLine(1) + 1, at));
    EXPECT_EQ(edit->GetTipWindow(), nullptr);

    ASSERT_TRUE(edit->ShowDescriptionTip(edit->PositionFromLine(2), at));
    EXPECT_EQ(TipLabels(edit->GetTipWindow()),
              (std::vector<wxString>{"M3", "Spindle on, clockwise", "", "Spindle speed 1000"}));
    ASSERT_TRUE(edit->ShowDescriptionTip(edit->PositionFromLine(3), at));
    EXPECT_EQ(TipLabels(edit->GetTipWindow())[0], "G38.2");

    // A key press closes the tip.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    edit->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(edit->GetTipWindow(), nullptr);
}

TEST_F(EditTipTest, AGcmcTipDescribesTheWordUnderTheMouse)
{
    edit->LoadFile(WriteBytes("part.ngc", "G0 X1\n"));
    ASSERT_TRUE(edit->ShowDescriptionTip(0, wxPoint(10, 10)));
    // The same editor, now with a GCMC file: the descriptions change kind.
    edit->LoadFile(WriteBytes("part.gcmc", "move([0, 1]); Move(1); x = 2 * mm;\n"));
    const wxPoint at = edit->ClientToScreen(wxPoint(40, 10));
    ASSERT_TRUE(edit->ShowDescriptionTip(2, at));
    EXPECT_EQ(TipLabels(edit->GetTipWindow()), (std::vector<wxString>{"move", "Move to a position\nat the feed rate"}));
    EXPECT_EQ(NameColour(edit->GetTipWindow()), wxColour("#55AADD"));
    ASSERT_TRUE(edit->ShowDescriptionTip(32, at)); // "mm"
    EXPECT_EQ(TipLabels(edit->GetTipWindow())[0], "mm");
    EXPECT_FALSE(edit->ShowDescriptionTip(5, at));  // "["
    EXPECT_FALSE(edit->ShowDescriptionTip(15, at)); // "Move": names are case-sensitive
    EXPECT_EQ(edit->GetTipWindow(), nullptr);

    // JSON and plain text have no descriptions.
    edit->LoadFile(WriteBytes("a.json", "{\"move\": 1}\n"));
    EXPECT_FALSE(edit->ShowDescriptionTip(3, at));
}

// Typing a code and a blank (G-code) or a name and "(" (GCMC) shows the
// code's call tip at the caret; the end of the line closes it.
TEST_F(EditTipTest, ACodeJustTypedShowsItsCallTip)
{
    const auto type = [this](const char* text) {
        edit->AddText(text);
        wxStyledTextEvent added(wxEVT_STC_CHARADDED, edit->GetId());
        added.SetKey(text[std::strlen(text) - 1]);
        edit->GetEventHandler()->ProcessEvent(added);
    };
    edit->LoadFile(WriteBytes("part.ngc", ""));
    type("G1 ");
    EXPECT_TRUE(edit->CallTipActive());
    type("X10\n");
    EXPECT_FALSE(edit->CallTipActive());
    type("M3 "); // its description takes no words
    EXPECT_FALSE(edit->CallTipActive());
    type("(G1 ");
    EXPECT_FALSE(edit->CallTipActive());

    edit->LoadFile(WriteBytes("part.gcmc", ""));
    type("x = 1; move(");
    EXPECT_TRUE(edit->CallTipActive());
    edit->CallTipCancel();
    type("goto(");
    EXPECT_FALSE(edit->CallTipActive());
}

TEST_F(EditTipTest, ColouredDocumentsInBothThemes)
{
    // A Russian comment must stay readable with the styles' Cyrillic font
    // encoding.
    const std::string gcode = "(\xD0\xA4\xD1\x80\xD0\xB5\xD0\xB7\xD0\xB0 6 \xD0\xBC\xD0\xBC: "
                              "\xD0\xBA\xD0\xBE\xD0\xBD\xD1\x82\xD1\x83\xD1\x80)\n"
                              "#1=[2*sin[30]] G1 X#1 // expression\n" +
                              ReadSample("data/samples/bracket.ngc");
    struct Shot {
        const char* theme;
        const char* file;
        std::string text;
        wxColour window;
    };
    const Shot shots[] = {
        {"BLACK", "bracket.ngc", gcode, wxColour(0x11, 0x11, 0x11)},
        {"WHITE", "bracket.ngc", gcode, wxColour(0xFF, 0xFF, 0xFF)},
        {"BLACK", "holes.gcmc", kGcmcSample, wxColour(0x11, 0x11, 0x11)},
        {"WHITE", "holes.gcmc", kGcmcSample, wxColour(0xFF, 0xFF, 0xFF)},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(std::string(shot.theme) + " " + shot.file);
        UseTheme(shot.theme);
        edit->LoadFile(WriteBytes(shot.file, shot.text));
        edit->Colourise(0, -1);
        const std::string png = gui_test::Screenshot(frame, std::string("edit_") + shot.file + "_" + shot.theme);
        // Far right of the first line is empty text area: the theme's window.
        EXPECT_EQ(PixelAt(png, 880, 5), shot.window);
    }
}

TEST_F(EditTipTest, RestingTheMouseOnALineShowsTheTip)
{
    edit->LoadFile(WriteBytes("part.ngc", "G01 X10 F250\nM3 S1000\n"));
    edit->SetFocus();
    ASSERT_TRUE(gui_test::WaitFor([&] { return wxWindow::FindFocus() == edit; }));
    const wxPoint onLine = edit->PointFromPosition(edit->PositionFromLine(1) + 1) + wxPoint(2, 4);

    wxUIActionSimulator mouse;
    mouse.MouseMove(edit->ClientToScreen(onLine));
    ASSERT_TRUE(gui_test::WaitFor([&] { return edit->GetTipWindow() != nullptr; }, 4000));
    EXPECT_EQ(TipLabels(edit->GetTipWindow())[0], "M3");

    // Moving on (up, off the tip, which hangs below and right of the
    // pointer) ends the dwell: the tip goes, the editor has the focus.
    mouse.MouseMove(edit->ClientToScreen(wxPoint(onLine.x + 30, 3)));
    EXPECT_TRUE(gui_test::WaitFor([&] { return edit->GetTipWindow() == nullptr; }));
    EXPECT_EQ(wxWindow::FindFocus(), edit);
}
