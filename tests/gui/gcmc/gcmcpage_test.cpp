// GCMC documents on a real page with the project's stand-in compiler: the
// page's buttons run the five modes, errors point at their source lines,
// and Stop or closing the page ends the compiler.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "controls/flatbutton.h"
#include "controls/messagebox.h"
#include "editor/edit.h"
#include "gcmc/gcmcrunmode.h"
#include "gcmc/gcmcsettings.h"
#include "gcmc/privatetempdir.h"
#include "jobs/workingthreads.h"
#include "output/logpane.h"
#include "output/logwindow.h"
#include "page/editorpanel.h"
#include "page_fixture.h"
#include "page_helpers.h"
#include "prefs/apppaths.h"
#include "view3d/view3d.h"
#include "view3d/view3dpanel.h"

using namespace page_test;

namespace {

// Whether a stand-in compiler runs ("[f]" keeps pgrep from finding the
// shell that runs it).
bool FakeCompilerRuns()
{
    std::string pattern = BRELVO_FAKE_GCMC;
    // The first character of the file name becomes the class "[f]". For example, /x/fake becomes
    // /x/[f]ake, which as a pgrep pattern still matches /x/fake. The shell running pgrep holds the
    // literal brackets, so it does not match itself.
    pattern.insert(pattern.rfind('/') + 1, "[f]");
    pattern.erase(pattern.rfind('/') + 4, 1);
    // pgrep exits 0 only when some process's full command line matches.
    return std::system(("pgrep -f '" + pattern + "' >/dev/null").c_str()) == 0;
}

std::string ReadText(const std::string& path)
{
    // The file is read in binary, so \r\n stays as it is and a comparison catches any rewrite,
    // even of line endings.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The constructor points the shared context's paths at the source tree's data folder and stores
// BRELVO_FAKE_GCMC as the compiler in its config. The destructor gives back the earlier paths.
class GcmcPageTest : public PageTest {
protected:
    GcmcPageTest() : m_paths(BRELVO_SOURCE_DIR "/data", BRELVO_SOURCE_DIR "/data", wxString())
    {
        // The earlier paths are saved before they are replaced. m_paths is a member, so it
        // outlives the destructor body that hands the context back its old paths.
        m_previousPaths = gui_test::Context().Paths();
        gui_test::Context().SetPaths(&m_paths);
        StoreGcmcCompilerSetting(*gui_test::Context().Config(), BRELVO_FAKE_GCMC);
    }
    ~GcmcPageTest() override { gui_test::Context().SetPaths(m_previousPaths); }

    // A fresh frame holds a page for part.gcmc with the given text. Its "//! " lines drive what
    // the compiler prints and writes, as the expectations below show.
    FilePage* Open(const std::string& directives)
    {
        m_frame = MakeFrame();
        return m_frame->AddPage(0, WriteFile("part.gcmc", directives), false);
    }
    void Click(FilePage* page, int id)
    {
        // A failed ASSERT here returns only from Click. The caller goes on, and its later waits
        // fail.
        auto* button = dynamic_cast<FlatButton*>(page->GetEditorPanel()->FindWindow(id));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsEnabled());
        button->Click();
    }
    bool WaitIdle(FilePage* page, int ms = 10000)
    {
        Worker* worker = page->GetWorker();
        // Idle means no conversion, drawing or check is running and the output pane is no longer
        // busy. The default limit is 10 s.
        return gui_test::WaitFor(
            [&] {
                return !worker->IsConverting() && !worker->IsDrawing() && !worker->IsChecking() &&
                       !page->GetOutputPane()->IsBusy();
            },
            ms);
    }

    AppPaths m_paths;
    const AppPaths* m_previousPaths = nullptr;
    FramePtr m_frame;
    // A question no test answers fails the test (and is cancelled).
    MessageBoxHook m_unexpected{[](const wxString& text, const wxString&, long) {
        ADD_FAILURE() << "unexpected question: " << text;
        return int(wxCANCEL);
    }};
};

TEST_F(GcmcPageTest, CheckConvertAndDrawFromTheButtons)
{
    FilePage* page = Open("//! gcode G1 X10 Y5 F100\n//! gcode G1 X20\n"
                          "//! stderr part.gcmc:2:7: Runtime message(): hello\n");
    LogWindow* list = page->GetOutputList();
    // The user's own part.nc beside the source: check and drawing compile
    // elsewhere and leave it byte for byte.
    const std::string handWritten = "(my own, not converted)\r\nG0 X1\r\n";
    const std::string output = WriteFile("part.nc", handWritten).utf8_string();
    const std::string privateFolder = PrivateTempDir::ForProcess().Path();

    // 0: check.
    Click(page, EditorPanel::ID_CHECK);
    // The click starts the compiler at once: check runs as a conversion, and both flags are
    // already set.
    ASSERT_TRUE(page->GetWorker()->IsConverting());
    EXPECT_TRUE(page->GetOutputPane()->IsBusy());
    ASSERT_TRUE(WaitIdle(page));
    std::vector<std::string> lines = Lines(list);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Start checking...");
    // The output the page gets, in the private folder: not the temporary
    // file the compiler writes first.
    EXPECT_EQ(lines[1].rfind(std::string(BRELVO_FAKE_GCMC) + " -o " + privateFolder + "/page", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].find("/.part.nc."), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" --precision=4 --prologue="), std::string::npos) << lines[1];
    EXPECT_TRUE(Contains(lines, "Line 2: File: part.gcmc:  hello"));
    EXPECT_EQ(lines.back(), "Checking completed with no error");
    // The watchdog is stopped once the check ends, so it cannot fire after the job.
    EXPECT_FALSE(page->GetWorker()->IsWatchdogTimerRunning());
    EXPECT_EQ(ReadText(output), handWritten);

    // 3: the 3D view converts, then draws the G-code: the program's.
    Click(page, EditorPanel::ID_DRAW3D);
    // Drawing ends after its conversion, so the test first waits for the drawing message and then
    // for everything to go idle.
    ASSERT_TRUE(gui_test::WaitFor([&] { return Contains(Lines(list), "Drawing completed"); }, 10000));
    ASSERT_TRUE(WaitIdle(page));
    lines = Lines(list);
    EXPECT_EQ(lines.front(), "Start checking...");
    EXPECT_TRUE(Contains(lines, "Checking completed with no error"));
    EXPECT_TRUE(Contains(lines, "Start checking & drawing: part.nc"));
    // The last point is at X 20, from G1 X20 in the compiled program. The hand-written part.nc,
    // whose last move is G0 X1, was not what got drawn.
    const Interpreter::TrackPath& path = page->GetViewPanel()->GetCanvas()->GetPath();
    ASSERT_FALSE(path.empty());
    EXPECT_FLOAT_EQ(path.back().x, 20.0f);
    EXPECT_EQ(ReadText(output), handWritten);

    // 1: convert asks before it replaces a file no conversion wrote.
    {
        // Answers gives the listed replies to questions in order and records each question in
        // asked.
        Answers keep({wxNO});
        Click(page, EditorPanel::ID_CONVERT);
        ASSERT_TRUE(WaitIdle(page));
        ASSERT_EQ(keep.asked.size(), 1u);
        EXPECT_EQ(keep.asked[0].text, "File part.nc was not made by converting part.gcmc.\n"
                                      "Replace it with the converted G-code?");
        EXPECT_EQ(keep.asked[0].caption, "Convert");
        EXPECT_EQ(ReadText(output), handWritten);
        // When the user keeps the file, nothing is written and no page is opened for it.
        EXPECT_TRUE(m_frame->opened.empty());
    }
    {
        Answers replace({wxYES});
        Click(page, EditorPanel::ID_CONVERT);
        ASSERT_TRUE(WaitIdle(page));
        EXPECT_EQ(replace.asked.size(), 1u);
        EXPECT_EQ(Lines(list).front(), "Start converting...");
        EXPECT_EQ(Lines(list).back(), "Converting completed with no error");
        // The file holds the prologue G90 G80 G21 G49, then the two G-code lines, then M30, all
        // with \n endings.
        EXPECT_EQ(ReadText(output), "G90 G80 G21 G49\nG1 X10 Y5 F100\nG1 X20\nM30\n");
        ASSERT_EQ(m_frame->opened.size(), 1u);
        EXPECT_EQ(m_frame->opened[0].first, PathOf("part.nc"));
        EXPECT_TRUE(m_frame->opened[0].second);
    }
    // Its own output is replaced without a question.
    {
        Answers none;
        Click(page, EditorPanel::ID_CONVERT);
        ASSERT_TRUE(WaitIdle(page));
        EXPECT_TRUE(none.asked.empty());
        // Each conversion opens its result again, so the list grows to two.
        EXPECT_EQ(m_frame->opened.size(), 2u);
    }

    // 4: draw and simulate.
    page->GetWorker()->Draw(true);
    ASSERT_TRUE(gui_test::WaitFor([&] { return page->GetWorker()->IsSimulating(); }, 10000));
    // The simulation is stopped so that it does not run on after the test.
    page->GetWorker()->Stop();
}

// A file the compiler wrote (its header line says so) is an earlier
// conversion's, whoever converted it.
TEST_F(GcmcPageTest, ConvertReplacesAnEarlierConversionWithoutAsking)
{
    FilePage* page = Open("//! gcode G1 X3\n");
    // The first line is the compiler's header, which marks the file as an earlier conversion. The
    // lines after it make no difference to the question.
    WriteFile("part.nc", "(gcmc compiled code, do not change)\n(2024-01-01)\nG1 X1\n");
    Answers none;
    Click(page, EditorPanel::ID_CONVERT);
    ASSERT_TRUE(WaitIdle(page));
    EXPECT_TRUE(none.asked.empty());
    EXPECT_EQ(ReadText(PathOf("part.nc").utf8_string()), "G90 G80 G21 G49\nG1 X3\nM30\n");
}

// The G-code file open and modified in a page of its own: save, discard or
// cancel; whatever the answer, the page's edits are one undo away.
TEST_F(GcmcPageTest, ConvertOverAModifiedOpenPageAsks)
{
    FilePage* page = Open("//! gcode G1 X3\n");
    // This file carries the compiler's header, so the question below is about unsaved edits, not
    // about who wrote the file.
    FilePage* target = m_frame->AddPage(0, WriteFile("part.nc", "(gcmc compiled code, do not change)\nG1 X1\n"), false);
    Edit* editor = target->GetEditor();
    editor->AppendText("(my edit)\n");
    const std::string edited = editor->GetText().utf8_string();
    const std::string converted = "G90 G80 G21 G49\nG1 X3\nM30\n";

    {
        Answers cancel({wxCANCEL});
        Click(page, EditorPanel::ID_CONVERT);
        ASSERT_TRUE(WaitIdle(page));
        ASSERT_EQ(cancel.asked.size(), 1u);
        EXPECT_EQ(cancel.asked[0].text, "File part.nc is open and has changes that are not saved. Converting "
                                        "part.gcmc replaces its text.\nSave the changes first, discard them, or "
                                        "cancel the conversion?");
        // Both masks are compared, so the box must offer Yes, No and Cancel together.
        EXPECT_EQ(cancel.asked[0].style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        EXPECT_EQ(editor->GetText().utf8_string(), edited);
        EXPECT_TRUE(editor->IsModified());
        // On cancel the editor's text and modified flag stay as they were, and no page is opened.
        EXPECT_TRUE(m_frame->opened.empty());
    }
    {
        Answers discard({wxNO});
        Click(page, EditorPanel::ID_CONVERT);
        ASSERT_TRUE(WaitIdle(page));
        EXPECT_EQ(discard.asked.size(), 1u);
        // On discard the open editor takes the converted text and counts as unmodified. The Undo
        // below still brings the edit back.
        EXPECT_EQ(editor->GetText().utf8_string(), converted);
        EXPECT_FALSE(editor->IsModified());
        editor->Undo();
        EXPECT_EQ(editor->GetText().utf8_string(), edited);
    }
    {
        // Saved first (the edit keeps the compiler's header), then replaced.
        Answers save({wxYES});
        Click(page, EditorPanel::ID_CONVERT);
        ASSERT_TRUE(WaitIdle(page));
        EXPECT_EQ(save.asked.size(), 1u);
        EXPECT_EQ(editor->GetText().utf8_string(), converted);
        editor->Undo();
        EXPECT_EQ(editor->GetText().utf8_string(), edited);
    }
}

TEST_F(GcmcPageTest, MacroModeInsertsTheGCodeAtTheCaret)
{
    m_frame = MakeFrame();
    FilePage* page = m_frame->AddPage(0, WriteFile("target.nc", "G0 X0\n"), false);
    const wxString macro = WriteFile("macro.gcmc", "//! args\n//! gcode G1 X7 F50\n");
    // The caret is put at the end, so the macro's output lands after G0 X0.
    page->GetEditor()->GotoPos(page->GetEditor()->GetLength());
    // The argument string reaches the compiler as --define=width=3;depth=1, which the log line at
    // 426 shows.
    page->GetWorker()->ExecuteGcmc(macro, PathOf("tmp.nc"), "width=3;depth=1", kGcmcMacro, false);
    ASSERT_TRUE(WaitIdle(page));
    const std::vector<std::string> lines = Lines(page->GetOutputList());
    EXPECT_EQ(lines.front(), "Start converting...");
    EXPECT_TRUE(Contains(lines, " Error! arg: --define=width=3;depth=1")) << lines.size();
    EXPECT_EQ(lines.back(), "Converting completed with no error");
    // In macro mode only the G-code lines are inserted at the caret. There is no G90 prologue or
    // M30, unlike the converted file at 337.
    EXPECT_EQ(page->GetEditor()->GetText(), "G0 X0\nG1 X7 F50\n");
}

TEST_F(GcmcPageTest, SyntaxErrorShowsItsLineAndDoubleClickMovesTheEditorThere)
{
    std::string program;
    for (int i = 1; i <= 20; ++i)
        program += "a" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    FilePage* page = Open(program + "//! stderr part.gcmc:12:5: error: ';' expected\n//! exit 1\n");
    // An existing part.nc that did not come from a conversion triggers the question, which is
    // answered Yes. After the failed compile the file still reads "last good".
    WriteFile("part.nc", "last good\n");
    Answers replace({wxYES});
    Click(page, EditorPanel::ID_CONVERT);
    ASSERT_TRUE(WaitIdle(page));
    LogWindow* list = page->GetOutputList();
    const std::vector<std::string> lines = Lines(list);
    // The log has four lines: the start, the command line, the mapped error and the summary.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Line 12:  Error! File: part.gcmc:  ';' expected");
    EXPECT_EQ(lines[3], "Converting completed with errors");
    EXPECT_TRUE(m_frame->opened.empty());
    EXPECT_EQ(ReadText(PathOf("part.nc").utf8_string()), "last good\n");
    // After errors the output pane is shown, so its rows can be clicked.
    EXPECT_TRUE(page->GetOutputPane()->IsShown());

    Edit* editor = page->GetEditor();
    gui_test::Pump(50);
    const int row = list->GetRowHeight();
    wxUIActionSimulator sim;
    // The pointer goes to the middle of row index 2, the error line, at 2.5 row heights down and
    // 40 pixels in.
    sim.MouseMove(list->ClientToScreen(wxPoint(40, 2 * row + row / 2)));
    gui_test::Pump(20);
    sim.MouseDblClick();
    ASSERT_TRUE(gui_test::WaitFor([&] { return editor->GetCurrentLine() == 11; }, 2000));
}

// A modified document is saved before it is compiled: the compiler sees
// the editor's text, not the old file.
TEST_F(GcmcPageTest, ModifiedDocumentIsSavedFirst)
{
    FilePage* page = Open("//! gcode G0 X1\n");
    // SetText leaves the editor modified with text that differs from the file on disk.
    page->GetEditor()->SetText("//! gcode G0 X2\n");
    Click(page, EditorPanel::ID_CONVERT);
    ASSERT_TRUE(WaitIdle(page));
    EXPECT_FALSE(page->GetEditor()->IsModified());
    // The converted output holds G0 X2, from the editor's text, so the save came before the
    // compile.
    EXPECT_NE(ReadText(PathOf("part.nc").utf8_string()).find("G0 X2\n"), std::string::npos);
}

TEST_F(GcmcPageTest, StopKillsTheCompilerAndItsChildren)
{
    // The program prints "started" and leaves a child process, so Stop must end more than the
    // compiler itself.
    FilePage* page = Open("//! stdout started\n//! child\n");
    Click(page, EditorPanel::ID_CONVERT);
    LogWindow* list = page->GetOutputList();
    // The wait for the printed line makes sure the compiler is running before Stop.
    ASSERT_TRUE(gui_test::WaitFor([&] { return Contains(Lines(list), " Error! started"); }, 5000));
    page->GetWorker()->Stop();
    ASSERT_TRUE(WaitIdle(page));
    const std::vector<std::string> lines = Lines(list);
    // Stopped because the user asked: said so, and no error.
    EXPECT_EQ(lines[lines.size() - 2], " Error! started");
    EXPECT_EQ(lines.back(), "Converting stopped.");
    // The processes end asynchronously, so pgrep is polled for up to 3 s until neither the
    // compiler nor its child is left.
    EXPECT_TRUE(gui_test::WaitFor([] { return !FakeCompilerRuns(); }, 3000));
}

// A compiler that floods its output does not hold the window: its lines
// are taken in slices between the window's events, and the pane shows a
// capped number of them.
TEST_F(GcmcPageTest, AMessageFloodLeavesTheWindowResponsive)
{
    // The program prints 400000 message lines, far more than the pane keeps.
    FilePage* page = Open("//! flood 400000 part.gcmc:1:1: Runtime message(): flood\n");
    int ticks = 0;
    wxTimer timer;
    // The timer only counts ticks. A blocked event loop would deliver almost none of them while
    // the flood lasts.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    const wxLongLong started = wxGetLocalTimeMillis();
    timer.Start(20);
    Click(page, EditorPanel::ID_CONVERT);
    ASSERT_TRUE(WaitIdle(page));
    timer.Stop();
    const long elapsed = (wxGetLocalTimeMillis() - started).ToLong();
    // Not a timing bound: a window held by the flood would see no tick
    // until its end.
    EXPECT_GE(ticks, elapsed / 100) << ticks << " ticks in " << elapsed << " ms";
    const std::vector<std::string> lines = Lines(page->GetOutputList());
    // The compiler's lines are capped, and the limit leaves room for the few status lines around
    // them.
    ASSERT_LE(lines.size(), 1005u);
    EXPECT_TRUE(Contains(lines, "Further output of the compiler is not shown."));
    EXPECT_EQ(lines.back(), "Converting completed with no error");
}

TEST_F(GcmcPageTest, ClosingThePageEndsTheCompiler)
{
    FilePage* page = Open("//! child\n");
    Click(page, EditorPanel::ID_CONVERT);
    ASSERT_TRUE(page->GetWorker()->IsConverting());
    // The pump lets the compiler start its child before the page closes.
    gui_test::Pump(200);
    m_frame->ClosePage(page);
    gui_test::Pump(50);
    EXPECT_TRUE(gui_test::WaitFor([] { return !FakeCompilerRuns(); }, 3000));
}

TEST_F(GcmcPageTest, MissingCompilerSaysWhereToSetIt)
{
    // The setting points at a path that does not exist, so no process can start.
    StoreGcmcCompilerSetting(*gui_test::Context().Config(), PathOf("no-gcmc"));
    FilePage* page = Open("");
    Click(page, EditorPanel::ID_CONVERT);
    gui_test::Pump(50);
    const std::vector<std::string> lines = Lines(page->GetOutputList());
    // There are exactly two lines: no start line and no summary, because nothing was launched.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " Error! File " + PathOf("no-gcmc").utf8_string() + " not found.");
    EXPECT_EQ(lines[1], " Error! Choose the GCMC compiler with \"GCMC compiler...\" in the Preferences menu.");
    // Neither the worker nor the pane is left busy after the failed launch.
    EXPECT_FALSE(page->GetWorker()->IsConverting());
    EXPECT_FALSE(page->GetOutputPane()->IsBusy());
}

} // namespace
