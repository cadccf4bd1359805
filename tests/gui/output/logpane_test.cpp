// The output pane and its list: message lines, the busy indicator by theme,
// the buttons, scrolling with the themed bar and the go-to-line command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <wx/animate.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/generic/animate.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "commands/commandids.h"
#include "controls/flatbutton.h"
#include "controls/flatscrollbar.h"
#include "interpreter/types.h"
#include "output/logwindow.h"
#include "page_fixture.h"

using namespace page_test;

namespace {

// A frame that owns an output pane as a page does, and records what the
// pane asks of it.
class PaneFrame : public wxFrame, public LogPaneHost {
public:
    explicit PaneFrame(const wxSize& client = wxSize(600, 200))
        : wxFrame(nullptr, wxID_ANY, "Brelvo output test", wxPoint(0, 0))
    {
        // The frame is both the pane's parent window and its host, so the pane's close, stop and
        // theme requests come back to this object's overrides and counters.
        pane = new LogPane(this, this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pane, 1, wxEXPAND);
        SetSizer(sizer);
        SetClientSize(client);
        // The go-to-line command that the list sends reaches the frame as a menu event, so binding
        // it here lets tests see which line was asked for without opening an editor.
        Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event) {
                // The event carries the row's record as its client object; an event with no
                // record, or another kind of object, stores -100, so an unexpected send shows up
                // in gotoLines instead of being missed.
                auto* record = dynamic_cast<LogClientData*>(event.GetClientObject());
                gotoLines.push_back(record ? record->GetLine() : -100);
            },
            ID_EDIT_GOTO_LINE);
        pane->Show();
        Show();
        Layout();
        // Waiting until the frame is on screen and then pumping gives sizes and layout time to
        // settle, so later reads of row rectangles, scrollbar ranges and screen pixels see the
        // laid-out windows.
        gui_test::WaitFor([this] { return IsShownOnScreen(); });
        gui_test::Pump(30);
    }

    // Each host callback only counts its calls; tests read these counters after clicking the
    // pane's buttons.
    void OnOutputPaneClosed() override { ++closed; }
    void StopJobs() override { ++stops; }
    // The theme of the test's settings, as a page reads it.
    wxString ThemeId() const override
    {
        // With no settings in the test context, the theme falls back to "BLACK".
        const ConfigData* config = gui_test::Context().Config();
        return config ? config->GetThemeId() : wxString("BLACK");
    }

    LogPane* pane;
    // One entry per go-to-line command received, in the order they arrived.
    std::vector<int> gotoLines;
    int closed = 0;
    int stops = 0;
};

using PanePtr = std::unique_ptr<PaneFrame, gui_test::DestroyWindow>;

class LogPaneTest : public PageTest {
protected:
    // The frame goes straight into a PanePtr, so it is destroyed through gui_test::DestroyWindow
    // when the test ends, even after a failed assertion.
    PanePtr MakePane(const wxSize& client = wxSize(600, 200)) { return PanePtr(new PaneFrame(client)); }
};

TEST_F(LogPaneTest, EachKindOfMessageReadsAndIsKeptAsItShould)
{
    struct Case {
        int kind;
        int line;
        const char* text;
        const char* shown;
        int storedKind;
    };
    const Case cases[] = {
        {Interpreter::LOG_WARNING, 3, "odd", "Line 3:  Warning! odd", 1},
        {Interpreter::LOG_ERROR, 12, "bad", "Line 12:  Error! bad", 2},
        {Interpreter::LOG_ERROR, -1, "no file", " Error! no file", 2},
        {Interpreter::LOG_INFO, 0, "started", "started", 3},
        {Interpreter::LOG_NOTICE, 5, "noted", "Line 5: noted", 4},
        {Interpreter::LOG_SUMMARY_ERROR, -1, "Checking completed with 2 errors.", "Checking completed with 2 errors.",
         2},
    };
    PanePtr frame = MakePane();
    LogWindow* list = frame->pane->GetList();
    for (const Case& c : cases)
        list->Append(c.kind, c.text, c.line, true);
    ASSERT_EQ(list->GetCount(), std::size(cases));
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        EXPECT_EQ(list->GetString(i), cases[i].shown);
        EXPECT_EQ(list->GetRecord(i)->GetKind(), cases[i].storedKind) << i;
        EXPECT_EQ(list->GetRecord(i)->GetLine(), cases[i].line) << i;
    }
    // The list's row count follows its strings, so the rows and the texts never disagree.
    EXPECT_EQ(list->GetItemCount(), list->GetCount());

    list->Clear();
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(list->GetItemCount(), 0u);
    // Once the list is empty, an index past the end yields a null record, as the test expects,
    // rather than a record.
    EXPECT_EQ(list->GetRecord(0), nullptr);
}

TEST_F(LogPaneTest, IndexesOutsideTheListAreReportedAndChangeNothing)
{
    PanePtr frame = MakePane();
    LogWindow* list = frame->pane->GetList();
    list->Append(3, "only line", -1, false);
    std::vector<std::string> reports;
    // The assert handler must be a captureless lambda to convert to a function pointer, so it
    // reaches the local vector through this static pointer.
    static std::vector<std::string>* sink = nullptr;
    sink = &reports;
    // While this handler is installed, wx assert messages are collected instead of being reported;
    // the previous handler is put back before the checks, so the asserts of later code are
    // reported as usual again.
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString& msg) {
            sink->push_back(msg.ToStdString());
        });
    const wxString missing = list->GetString(1);
    list->SetString(5, "changed");
    wxSetAssertHandler(previous);
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(list->GetString(0), "only line");
    // Each out-of-range call is expected to report exactly one message that names the method,
    // while row 0 keeps its text.
    EXPECT_EQ(reports, (std::vector<std::string>{"invalid index in LogWindow::GetString",
                                                 "invalid index in LogWindow::SetString"}));
}

TEST_F(LogPaneTest, TheRowHeightIsTheTextHeightAndFourPixels)
{
    PanePtr frame = MakePane();
    LogWindow* list = frame->pane->GetList();
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    // The expected row height is the height of the sample text in the list's font plus 4 pixels; a
    // 15-pixel text extent, for example, gives 19-pixel rows.
    EXPECT_EQ(list->GetRowHeight(), dc.GetTextExtent("WhK1").GetHeight() + 4);
    list->Append(3, "a", -1, false);
    EXPECT_EQ(list->GetItemRect(0).height, list->GetRowHeight());
}

TEST_F(LogPaneTest, GoToLineIsSentForMessagesWithALineOnly)
{
    PanePtr frame = MakePane();
    LogWindow* list = frame->pane->GetList();
    list->Append(3, "no line", -1, false);
    list->Append(3, "line zero", 0, false);
    list->Append(2, "seventh", 7, false);
    // With no row selected, GotoSelectedLine returns false and sends no command.
    EXPECT_FALSE(list->GotoSelectedLine()); // nothing selected
    for (int row : {0, 1, 2}) {
        list->SetSelection(row);
        EXPECT_EQ(list->GotoSelectedLine(), row == 2) << row;
    }
    EXPECT_EQ(frame->gotoLines, std::vector<int>{7});
}

TEST_F(LogPaneTest, TheThemedBarScrollsTheListAndTheNativeOneStaysHidden)
{
    PanePtr frame = MakePane(wxSize(500, 200));
    LogWindow* list = frame->pane->GetList();
    FlatScrollBar* bar = frame->pane->GetScrollBar();
    // A hundred rows overflow a 200-pixel-tall client, so the themed bar appears with a range
    // equal to the row count.
    for (int i = 1; i <= 100; ++i)
        list->Append(3, wxString::Format("message %d", i), i, false);
    gui_test::Pump(50);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetRange(), 100);
    EXPECT_EQ(bar->GetThumbPosition(), 0);
    EXPECT_GT(bar->GetThumbSize(), 0);
    // A client width equal to the full width means no native vertical scrollbar takes space from
    // the list.
    EXPECT_EQ(list->GetClientSize().x, list->GetSize().x); // no native bar

    bar->DoAction("pagedown");
    EXPECT_GT(bar->GetThumbPosition(), 0);
    // The bar's thumb position and the list's first visible row are expected to stay equal.
    EXPECT_EQ(static_cast<int>(list->GetVisibleRowsBegin()), bar->GetThumbPosition());
    bar->DoAction("end");
    // GetVisibleRowsEnd is one past the last visible row, so 100 means row 99, the last one, is in
    // view.
    EXPECT_EQ(list->GetVisibleRowsEnd(), 100u);
    // Scrolling the list moves the bar.
    list->ScrollToRow(10);
    EXPECT_EQ(bar->GetThumbPosition(), 10);
    // Appending does not scroll.
    list->Append(3, "one more", -1, true);
    EXPECT_EQ(list->GetVisibleRowsBegin(), 10u);
    EXPECT_EQ(bar->GetRange(), 101);

    list->Clear();
    gui_test::Pump(30);
    // Once the list is empty the themed bar hides.
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(LogPaneTest, TheCloseAndStopButtonsAskThePage)
{
    PanePtr frame = MakePane();
    auto* close = dynamic_cast<FlatButton*>(frame->pane->FindWindow(LogPane::ID_CLOSE));
    auto* stop = frame->pane->GetStopButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(stop->GetId(), LogPane::ID_STOP);
    EXPECT_EQ(stop->GetLabel(), "Stop");
    stop->Click();
    EXPECT_EQ(frame->stops, 1);
    close->Click();
    // Close hides the pane and tells the host once; a second click on the hidden pane does not
    // call the host again.
    EXPECT_FALSE(frame->pane->IsShown());
    EXPECT_EQ(frame->closed, 1);
    close->Click(); // already hidden: nothing
    EXPECT_EQ(frame->closed, 1);
}

// The busy indicator comes from the theme's own animation.
class LogPaneThemeTest : public PageTest, public testing::WithParamInterface<const char*> {
protected:
    // The parameter names a theme that is handed to PageTest, so each run builds the pane under
    // that theme's settings.
    LogPaneThemeTest() : PageTest(GetParam()) {}
};

TEST_P(LogPaneThemeTest, TheBusyHeaderShowsTheThemesAnimationAndStop)
{
    const wxString theme = GetParam();
    PanePtr frame(new PaneFrame);
    LogPane* pane = frame->pane;
    // The resource name is "ID_THROBER_" followed by the theme id, for example "ID_THROBER_BLACK".
    EXPECT_EQ(LogPane::BusyResourceName(frame->ThemeId()), "ID_THROBER_" + theme);
    wxGenericAnimationCtrl* indicator = pane->GetBusyIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetAnimation().GetSize(), wxSize(52, 12));
    EXPECT_GT(indicator->GetAnimation().GetFrameCount(), 1u);
    EXPECT_FALSE(indicator->IsShown());
    EXPECT_FALSE(pane->GetStopButton()->IsShown());

    pane->GetList()->Append(2, "Can not open file: /nowhere/part.nc ...", -1, false);
    pane->StartBusy();
    // The 250 ms pump lets the indicator start playing and the header lay out before positions are
    // read.
    gui_test::Pump(250);
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_TRUE(indicator->IsPlaying());
    EXPECT_TRUE(pane->GetStopButton()->IsShown());
    // Centred between the title and "Stop".
    EXPECT_GT(indicator->GetPosition().x, 60);
    EXPECT_LT(indicator->GetRect().GetRight(), pane->GetStopButton()->GetPosition().x);
    gui_test::Screenshot(pane, "logpane_busy_" + theme.Lower().ToStdString());

    // While a job runs the pane cannot be closed: it is the job's only sign.
    EXPECT_FALSE(pane->GetCloseButton()->IsEnabled());
    // A click on the disabled close button leaves the pane shown.
    pane->GetCloseButton()->Click();
    EXPECT_TRUE(pane->IsShown());

    pane->StopBusy();
    EXPECT_FALSE(indicator->IsShown());
    EXPECT_FALSE(indicator->IsPlaying());
    EXPECT_FALSE(pane->GetStopButton()->IsShown());
    EXPECT_TRUE(pane->GetCloseButton()->IsEnabled());
}

// WCAG contrast ratio of two colours.
double Contrast(const wxColour& a, const wxColour& b)
{
    // Relative luminance: each channel is scaled to 0..1 and linearised (values up to 0.03928 are
    // divided by 12.92, larger ones are raised to the power 2.4), then weighted most by green and
    // least by blue.
    const auto luminance = [](const wxColour& c) {
        const auto channel = [](unsigned char v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The ratio is always at least 1; white on black, for example, gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_P(LogPaneThemeTest, EveryKindOfMessageIsReadableOnTheSelectedRow)
{
    PanePtr frame(new PaneFrame(wxSize(600, 200)));
    LogWindow* list = frame->pane->GetList();
    const int kinds[] = {Interpreter::LOG_WARNING, Interpreter::LOG_ERROR, Interpreter::LOG_INFO,
                         Interpreter::LOG_SUMMARY_ERROR};
    for (int kind : kinds)
        list->Append(kind, "WWWWWWWW MMMMMMMM", 3, false);
    for (unsigned row = 0; row < std::size(kinds); ++row) {
        list->SetSelection(static_cast<int>(row));
        // Refresh, Update and the pump repaint the newly selected row before the screen is read
        // back.
        list->Refresh();
        list->Update();
        gui_test::Pump(30);
        // The drawn row, read back from the screen.
        const wxRect rect = list->GetItemRect(row);
        wxClientDC screen(list);
        wxBitmap shot(rect.width, rect.height);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        // The bitmap is released from the memory DC before ConvertToImage, so the copied pixels
        // are read while no DC holds it.
        memory.SelectObject(wxNullBitmap);
        const wxImage image = shot.ConvertToImage();
        // Right of the text, inside any focus frame.
        const int bx = image.GetWidth() - 4, by = image.GetHeight() / 2;
        const wxColour background(image.GetRed(bx, by), image.GetGreen(bx, by), image.GetBlue(bx, by));
        // The search starts at 1, the ratio of a colour with itself.
        double best = 1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                best = std::max(best, Contrast(background, wxColour(image.GetRed(x, y), image.GetGreen(x, y),
                                                                    image.GetBlue(x, y))));
        // Every pixel of the row is compared with the sampled background, and the best ratio must
        // reach 4.5, so at least part of the text stands out from the selected background.
        EXPECT_GE(best, 4.5) << "kind " << kinds[row];
    }
    gui_test::Screenshot(frame->pane, "logpane_selected_" + wxString(GetParam()).Lower().ToStdString());
}

// Each themed test runs once for BLACK and once for WHITE.
INSTANTIATE_TEST_SUITE_P(LogPaneThemes, LogPaneThemeTest, testing::Values("BLACK", "WHITE"));

TEST_F(LogPaneTest, BatchesKeepTheNewestLineInViewUnlessTheUserScrolledAway)
{
    PanePtr frame = MakePane(wxSize(500, 200));
    LogWindow* list = frame->pane->GetList();
    std::vector<OutputLine> batch;
    for (int i = 1; i <= 100; ++i)
        batch.push_back({Interpreter::LOG_ERROR, wxString::Format("message %d", i), i});
    // With the view never scrolled, a batch append brings the newest row into view.
    list->AppendLines(batch);
    gui_test::Pump(30);
    EXPECT_EQ(list->GetCount(), 100u);
    EXPECT_EQ(list->GetString(99), "Line 100:  Error! message 100");
    EXPECT_EQ(list->GetRecord(99)->GetLine(), 100);
    EXPECT_EQ(list->GetVisibleRowsEnd(), 100u);
    // A first visible row above 0 shows the list really scrolled to reach row 100, and the bar
    // follows it.
    EXPECT_GT(list->GetVisibleRowsBegin(), 0u);
    EXPECT_EQ(frame->pane->GetScrollBar()->GetThumbPosition(), static_cast<int>(list->GetVisibleRowsBegin()));

    list->AppendLines({{Interpreter::LOG_INFO, "one more", -1}});
    // Still at the bottom, one more line moves the view to keep it visible.
    EXPECT_EQ(list->GetVisibleRowsEnd(), 101u);

    // Reading further up: the list stays where the user put it.
    list->ScrollToRow(10);
    list->AppendLines({{Interpreter::LOG_INFO, "and another", -1}});
    EXPECT_EQ(list->GetVisibleRowsBegin(), 10u);
}

TEST_F(LogPaneTest, ALineCutOffAtTheRightShowsItsWholeTextAsATip)
{
    PanePtr frame = MakePane(wxSize(300, 200));
    LogWindow* list = frame->pane->GetList();
    // The 200 extra characters make the text far wider than the 300-pixel client.
    const wxString longText = "Can not open file: " + wxString('x', 200) + "/part.nc ...";
    list->Append(Interpreter::LOG_ERROR, longText, -1, false);
    list->Append(Interpreter::LOG_INFO, "short", -1, false);
    gui_test::Pump(30);
    // A synthetic motion event at the left middle of the row is handled by the list at once, and
    // the tooltip it then holds is returned.
    const auto hover = [&](unsigned row) {
        const wxRect rect = list->GetItemRect(row);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(rect.x + 5, rect.y + rect.height / 2));
        motion.SetEventObject(list);
        list->HandleWindowEvent(motion);
        return list->GetToolTipText();
    };
    // The tip is the whole displayed string, including the " Error! " prefix of a message without
    // a line, while the short row, which fits, has no tip.
    EXPECT_EQ(hover(0), " Error! " + longText);
    EXPECT_EQ(hover(1), "");
}

TEST_F(LogPaneTest, AThemeWithoutAnAnimationShowsOnlyStop)
{
    // The MIDNIGHT theme has no busy animation, so the pane makes no indicator, yet StartBusy
    // still shows Stop and marks the pane busy.
    SettingsScope other("MIDNIGHT");
    PanePtr frame = MakePane();
    LogPane* pane = frame->pane;
    EXPECT_EQ(pane->GetBusyIndicator(), nullptr);
    pane->StartBusy();
    EXPECT_TRUE(pane->GetStopButton()->IsShown());
    EXPECT_TRUE(pane->IsBusy());
    pane->StopBusy();
    EXPECT_FALSE(pane->GetStopButton()->IsShown());
}

} // namespace
