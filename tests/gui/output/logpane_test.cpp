// The output pane and its list: message lines, the busy indicator by theme,
// the buttons, scrolling with the themed bar and the go-to-line command.
#include <gtest/gtest.h>

#include <wx/animate.h>
#include <wx/generic/animate.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "editor/editcommands.h"
#include "controls/flatbutton.h"
#include "controls/flatscrollbar.h"
#include "output/logwindow.h"
#include "page_fixture.h"
#include "types.h"

using namespace page_test;

namespace {

// A frame that owns an output pane as a page does, and records what the
// pane asks of it.
class PaneFrame : public wxFrame, public LogPaneHost {
public:
    explicit PaneFrame(const wxSize& client = wxSize(600, 200))
        : wxFrame(nullptr, wxID_ANY, "Brelvo output test", wxPoint(0, 0)) {
        pane = new LogPane(this, this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pane, 1, wxEXPAND);
        SetSizer(sizer);
        SetClientSize(client);
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            auto* record = dynamic_cast<LogClientData*>(event.GetClientObject());
            gotoLines.push_back(record ? record->GetLine() : -100);
        }, ID_EDIT_GOTO_LINE);
        pane->Show();
        Show();
        Layout();
        gui_test::WaitFor([this] { return IsShownOnScreen(); });
        gui_test::Pump(30);
    }

    void OnOutputPaneClosed() override { ++closed; }
    void StopJobs() override { ++stops; }

    LogPane* pane;
    std::vector<int> gotoLines;
    int closed = 0;
    int stops = 0;
};

using PanePtr = std::unique_ptr<PaneFrame, gui_test::DestroyWindow>;

class LogPaneTest : public PageTest {
protected:
    PanePtr MakePane(const wxSize& client = wxSize(600, 200)) { return PanePtr(new PaneFrame(client)); }
};

TEST_F(LogPaneTest, EachKindOfMessageReadsAndIsKeptAsItShould) {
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
        {Interpreter::LOG_SUMMARY_ERROR, -1, "Checking completed with 2 errors.", "Checking completed with 2 errors.", 2},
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
    EXPECT_EQ(list->GetItemCount(), list->GetCount());

    list->Clear();
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(list->GetItemCount(), 0u);
    EXPECT_EQ(list->GetRecord(0), nullptr);
}

TEST_F(LogPaneTest, IndexesOutsideTheListAreReportedAndChangeNothing) {
    PanePtr frame = MakePane();
    LogWindow* list = frame->pane->GetList();
    list->Append(3, "only line", -1, false);
    std::vector<std::string> reports;
    static std::vector<std::string>* sink = nullptr;
    sink = &reports;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString& msg) {
            sink->push_back(msg.ToStdString());
        });
    const wxString missing = list->GetString(1);
    list->SetString(5, "changed");
    wxSetAssertHandler(previous);
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(list->GetString(0), "only line");
    EXPECT_EQ(reports, (std::vector<std::string>{"invalid index in LogWindow::GetString",
                                                  "invalid index in LogWindow::SetString"}));
}

TEST_F(LogPaneTest, TheRowHeightIsTheTextHeightAndFourPixels) {
    PanePtr frame = MakePane();
    LogWindow* list = frame->pane->GetList();
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    EXPECT_EQ(list->GetRowHeight(), dc.GetTextExtent("WhK1").GetHeight() + 4);
    list->Append(3, "a", -1, false);
    EXPECT_EQ(list->GetItemRect(0).height, list->GetRowHeight());
}

TEST_F(LogPaneTest, GoToLineIsSentForMessagesWithALineOnly) {
    PanePtr frame = MakePane();
    LogWindow* list = frame->pane->GetList();
    list->Append(3, "no line", -1, false);
    list->Append(3, "line zero", 0, false);
    list->Append(2, "seventh", 7, false);
    EXPECT_FALSE(list->GotoSelectedLine()); // nothing selected
    for (int row : {0, 1, 2}) {
        list->SetSelection(row);
        EXPECT_EQ(list->GotoSelectedLine(), row == 2) << row;
    }
    EXPECT_EQ(frame->gotoLines, std::vector<int>{7});
}

TEST_F(LogPaneTest, TheThemedBarScrollsTheListAndTheNativeOneStaysHidden) {
    PanePtr frame = MakePane(wxSize(500, 200));
    LogWindow* list = frame->pane->GetList();
    FlatScrollBar* bar = frame->pane->GetScrollBar();
    for (int i = 1; i <= 100; ++i)
        list->Append(3, wxString::Format("message %d", i), i, false);
    gui_test::Pump(50);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetRange(), 100);
    EXPECT_EQ(bar->GetThumbPosition(), 0);
    EXPECT_GT(bar->GetThumbSize(), 0);
    EXPECT_EQ(list->GetClientSize().x, list->GetSize().x); // no native bar

    bar->DoAction("pagedown");
    EXPECT_GT(bar->GetThumbPosition(), 0);
    EXPECT_EQ(static_cast<int>(list->GetVisibleRowsBegin()), bar->GetThumbPosition());
    bar->DoAction("end");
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
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(LogPaneTest, TheCloseAndStopButtonsAskThePage) {
    PanePtr frame = MakePane();
    auto* close = dynamic_cast<FlatButton*>(frame->pane->FindWindow(LogPane::ID_CLOSE));
    auto* stop = frame->pane->GetStopButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(stop->GetId(), LogPane::ID_STOP);
    EXPECT_EQ(stop->GetLabel(), "Stop");
    stop->Click();
    EXPECT_EQ(frame->stops, 1);
    close->Click();
    EXPECT_FALSE(frame->pane->IsShown());
    EXPECT_EQ(frame->closed, 1);
    close->Click(); // already hidden: nothing
    EXPECT_EQ(frame->closed, 1);
}

// The busy indicator comes from the theme's own animation.
class LogPaneThemeTest : public PageTest, public testing::WithParamInterface<const char*> {
protected:
    LogPaneThemeTest() : PageTest(GetParam()) {}
};

TEST_P(LogPaneThemeTest, TheBusyHeaderShowsTheThemesAnimationAndStop) {
    const wxString theme = GetParam();
    PanePtr frame(new PaneFrame);
    LogPane* pane = frame->pane;
    EXPECT_EQ(LogPane::BusyResourceName(), "ID_THROBER_" + theme);
    wxGenericAnimationCtrl* indicator = pane->GetBusyIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetAnimation().GetSize(), wxSize(52, 12));
    EXPECT_GT(indicator->GetAnimation().GetFrameCount(), 1u);
    EXPECT_FALSE(indicator->IsShown());
    EXPECT_FALSE(pane->GetStopButton()->IsShown());

    pane->GetList()->Append(2, "Can not open file: /nowhere/part.nc ...", -1, false);
    pane->StartBusy();
    gui_test::Pump(250);
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_TRUE(indicator->IsPlaying());
    EXPECT_TRUE(pane->GetStopButton()->IsShown());
    // Centred between the title and "Stop".
    EXPECT_GT(indicator->GetPosition().x, 60);
    EXPECT_LT(indicator->GetRect().GetRight(), pane->GetStopButton()->GetPosition().x);
    gui_test::Screenshot(pane, "logpane_busy_" + theme.Lower().ToStdString());

    pane->StopBusy();
    EXPECT_FALSE(indicator->IsShown());
    EXPECT_FALSE(indicator->IsPlaying());
    EXPECT_FALSE(pane->GetStopButton()->IsShown());
}

INSTANTIATE_TEST_SUITE_P(LogPaneThemes, LogPaneThemeTest, testing::Values("BLACK", "WHITE"));

TEST_F(LogPaneTest, AThemeWithoutAnAnimationShowsOnlyStop) {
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
