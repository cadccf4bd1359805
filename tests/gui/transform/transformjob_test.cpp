// The transformation job of a page: the range read before it starts, the
// result into the same document as one undo step or into a new document,
// errors and stops that leave the document as it was, and no run beside a
// check of the same page.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include "commands/appevents.h"
#include "gui_test_support.h"
#include "interpreter/types.h"
#include "jobs/workerhost.h"
#include "jobs/workingthreads.h"
#include "settings_sandbox.h"
#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/texttransform.h"

using namespace Interpreter;

namespace {

// One AppendOutput call: kind holds the level, and line the document line it refers to.
struct Line {
    int kind;
    wxString text;
    int line;
};

// A page stand-in: a frame with an editor that records the page's output
// and the new documents asked of it.
class TransformHost : public wxFrame, public WorkerHost {
public:
    TransformHost() : wxFrame(nullptr, wxID_ANY, "transform host")
    {
        editor = new wxStyledTextCtrl(this, wxID_ANY);
        // New-document requests are recorded here instead of opening anything.
        Bind(EVT_FILE_NEW, [this](FileNewEvent& event) { newDocuments.push_back(event); });
        Show();
    }

    // Empty unless a test sets it; the check in RefusedWhileACheckRuns reads this file.
    wxString GetFileForJob() override { return file; }
    // Kind 1 is the one transformed; OnlyGCodeDocuments sets 2 and expects no job at all.
    int GetDocumentKind() const override { return kind; }
    bool LogExecution() const override { return false; }
    void ClearOutput() override { lines.clear(); }
    void AppendOutput(int level, const wxString& text, int line) override { lines.push_back({level, text, line}); }
    void ShowOutputForError() override {}
    // StartBusy and StopBusy drive the flag that WaitDone watches.
    void StartBusy() override { busy = true; }
    void StopBusy() override { busy = false; }
    wxStyledTextCtrl* GetTransformEditor() override { return editor; }
    IPathView* GetPathView() override { return nullptr; }
    void ShowStatistics(const GCMCConversionEvent&) override {}
    void SetSimulationPosition(int, int, const TrackPoint&) override {}
    void OpenConvertedFile(const wxString&) override {}
    void InsertConvertedFile(const wxString&) override {}

    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (const Line& l : lines)
            texts.push_back(l.text);
        return texts;
    }
    // Waits until the job has ended and its last report is in.
    bool WaitDone(Worker& worker)
    {
        // Waits until the worker no longer transforms and the host is no longer busy. Only if that
        // succeeds does it pump 30 ms more, so reports queued at the end arrive; the comma keeps
        // the result true.
        return gui_test::WaitFor([&] { return !worker.IsTransforming() && !busy; }) && (gui_test::Pump(30), true);
    }

    wxStyledTextCtrl* editor = nullptr;
    wxString file;
    int kind = 1;
    std::vector<Line> lines;
    std::vector<FileNewEvent> newDocuments;
    bool busy = false;
};

class TransformJobTest : public testing::Test {
protected:
    // The worker holds the host's pointer. It is reset in the destructor so it never outlives that
    // host.
    TransformJobTest() : host(new TransformHost), worker(std::make_unique<Worker>(host.get(), gui_test::Context())) {}
    ~TransformJobTest() override { worker.reset(); }

    // The default operation adds: X1 with 10 gives X11.
    std::shared_ptr<DoMathSimple> AddToX(double operand, bool toNewFile, bool inSelected = false)
    {
        auto math = std::make_shared<DoMathSimple>();
        math->SetLetters({PARAM_X});
        math->SetOperand(operand);
        math->SetToNewFile(toNewFile);
        math->SetInSelected(inSelected);
        return math;
    }
    wxString Text() const { return host->editor->GetText(); }

    std::unique_ptr<TransformHost, gui_test::DestroyWindow> host;
    std::unique_ptr<Worker> worker;
};

TEST_F(TransformJobTest, SameDocumentAsOneUndoStep)
{
    // Three CRLF lines are reported as 4, the empty text after the last line break counting as
    // one. "(X9)" is a comment and stays.
    const wxString original = "G1 X1 Y1\r\nG1 X2 (X9)\r\nM2\r\n";
    host->editor->SetText(original);
    // With an empty undo buffer, one Undo back to the original and nothing left to undo proves a
    // single step.
    host->editor->EmptyUndoBuffer();
    worker->Transform(AddToX(10, false));
    ASSERT_TRUE(host->WaitDone(*worker));
    EXPECT_EQ(Text(), "G1 X11 Y1\r\nG1 X12 (X9)\r\nM2\r\n");
    EXPECT_EQ(host->Texts(), (std::vector<wxString>{"Start transforming: 4 lines...", "Transforming completed."}));
    EXPECT_TRUE(host->newDocuments.empty());
    host->editor->Undo();
    EXPECT_EQ(Text(), original);
    EXPECT_FALSE(host->editor->CanUndo());
}

TEST_F(TransformJobTest, SelectedLinesOnlyAndSelectedAgain)
{
    host->editor->SetText("X1\nX2\nX3\nX4\nX5\n");
    // From the middle of line 2 to the start of line 5: lines 2 to 4.
    host->editor->SetSelection(4, 12);
    worker->Transform(AddToX(100, false, true));
    ASSERT_TRUE(host->WaitDone(*worker));
    EXPECT_EQ(Text(), "X1\nX102\nX103\nX104\nX5\n");
    ASSERT_FALSE(host->lines.empty());
    EXPECT_EQ(host->lines[0].text, "Start transforming: 3 lines...");
    // The new selection spans the replaced lines, without the final line break.
    EXPECT_EQ(host->editor->GetSelectedText(), "X102\nX103\nX104");
}

TEST_F(TransformJobTest, InSelectedWithoutASelectionChangesNothing)
{
    host->editor->SetText("X1\nX2\n");
    // Only the error line is written, with no start or completion line.
    worker->Transform(AddToX(1, false, true));
    ASSERT_TRUE(host->WaitDone(*worker));
    EXPECT_EQ(Text(), "X1\nX2\n");
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0].text, "Uups there is no any selection");
    EXPECT_EQ(host->lines[0].kind, LOG_ERROR);
}

TEST_F(TransformJobTest, NewDocumentHoldsTheWholeProgram)
{
    const wxString original = "(head X1)\nX1\nX2\nX3\n";
    host->editor->SetText(original);
    host->editor->EmptyUndoBuffer();
    // From the "X2" at offset 13 to offset 17, just inside the X3 line, so only the last two lines
    // change.
    host->editor->SetSelection(original.find("X2"), original.find("X3") + 1);
    auto math = AddToX(0.5, true, true);
    worker->Transform(math);
    ASSERT_TRUE(host->WaitDone(*worker));
    EXPECT_EQ(Text(), original);
    // The source document is neither changed nor given an undo entry.
    EXPECT_FALSE(host->editor->CanUndo());
    ASSERT_EQ(host->newDocuments.size(), 1u);
    EXPECT_EQ(host->newDocuments[0].GetKind(), 1);
    EXPECT_EQ(host->newDocuments[0].GetText(), "(head X1)\nX1\nX2.5\nX3.5\n");
    EXPECT_EQ(host->Texts().back(), "Transforming completed.");

    // The same settings through the command line's routine give the same.
    DoMathSimple same;
    same.SetLetters({PARAM_X});
    same.SetOperand(0.5);
    const std::string text = original.utf8_string();
    // 2 and 3 are the zero-based indexes of the X2 and X3 lines. WholeText puts the untouched
    // lines back around them.
    EXPECT_EQ(wxString::FromUTF8(TransformText(text, 2, 3, same).WholeText(text)), host->newDocuments[0].GetText());
}

TEST_F(TransformJobTest, FailingLineIsReportedWithItsLine)
{
    const wxString original = "X1\nY1\nX2 Y2\n";
    auto expression = std::make_shared<DoMathExpression>();
    expression->SetExpression(PARAM_Y, "Y+Q");
    expression->SetToNewFile(false);
    auto division = AddToX(0, false);
    division->SetOperation(DoMathSimple::OP_DIVIDE);
    const struct {
        std::shared_ptr<DoMathBase> math;
        int line;
        const char* text;
    } cases[] = {
        {expression, 2, "Error Q does not exist in the input string pos: 2"},
        {division, 1, "Division by zero."},
    };
    for (const auto& c : cases) {
        host->editor->SetText(original);
        host->lines.clear();
        // Reports just taken: the job's lines wait for the next batch, and
        // the job is over before it comes.
        worker->TakeReports();
        worker->Transform(c.math);
        ASSERT_TRUE(host->WaitDone(*worker));
        EXPECT_EQ(Text(), original);
        // The start line and the error only; no completion line follows.
        ASSERT_EQ(host->lines.size(), 2u);
        EXPECT_EQ(host->lines[1].kind, LOG_ERROR);
        EXPECT_EQ(host->lines[1].line, c.line);
        EXPECT_EQ(host->lines[1].text, c.text);
        EXPECT_TRUE(host->newDocuments.empty());
    }
}

// Lines cycle X0 to X99. Counts of 20000 and more keep the job running when Stop or an edit
// arrives.
std::string ManyLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "G1 X" + std::to_string(i % 100) + " Y1\n";
    return text;
}

TEST_F(TransformJobTest, StopLeavesTheDocumentUntouched)
{
    const wxString original = ManyLines(200000);
    host->editor->SetText(original);
    for (bool toNewFile : {false, true}) {
        auto math = std::make_shared<DoMathRotate>();
        math->SetAngle(90);
        math->SetToNewFile(toNewFile);
        worker->Transform(math);
        // Checked right after Transform: the job is still running, or the host is still marked
        // busy.
        EXPECT_TRUE(worker->IsTransforming() || host->busy);
        worker->Stop();
        ASSERT_TRUE(host->WaitDone(*worker));
        // Compared with EXPECT_TRUE so a failure does not print two 200000-line texts.
        EXPECT_TRUE(Text() == original);
        EXPECT_TRUE(host->newDocuments.empty());
        EXPECT_EQ(host->Texts().back(), "Transforming aborted");
    }
}

TEST_F(TransformJobTest, EditsMadeMeanwhileAreNeverOverwritten)
{
    const wxString original = ManyLines(20000);
    host->editor->SetText(original);
    worker->Transform(AddToX(1, false));
    // The user types while the job runs: its result no longer fits.
    host->editor->AppendText("M2\n");
    ASSERT_TRUE(host->WaitDone(*worker));
    EXPECT_TRUE(Text() == original + "M2\n");
    EXPECT_EQ(host->Texts().back(), "Transforming aborted");
}

TEST_F(TransformJobTest, RefusedWhileACheckRuns)
{
    host->file = wxFileName::GetTempDir() + "/brelvo_transform_check.ngc";
    // 300000 lines so the check is still running when Transform is asked for.
    std::ofstream(host->file.utf8_string()) << ManyLines(300000) << "M2\n";
    host->editor->SetText("X1\n");
    worker->Check();
    ASSERT_TRUE(worker->IsChecking());
    worker->Transform(AddToX(1, false));
    // Refused at once: no transformation starts beside the check.
    EXPECT_FALSE(worker->IsTransforming());
    worker->Stop();
    // Lets the stopped check's reports arrive before the output is inspected.
    gui_test::Pump(30);
    EXPECT_EQ(Text(), "X1\n");
    for (const wxString& text : host->Texts())
        EXPECT_FALSE(text.StartsWith("Start transforming"));
    wxRemoveFile(host->file);
}

TEST_F(TransformJobTest, OnlyGCodeDocuments)
{
    // Kind 2 is not transformed: no output, no job, and the text stays.
    host->kind = 2;
    host->editor->SetText("X1\n");
    worker->Transform(AddToX(1, false));
    gui_test::Pump(30);
    EXPECT_FALSE(worker->IsTransforming());
    EXPECT_TRUE(host->lines.empty());
    EXPECT_EQ(Text(), "X1\n");
}

} // namespace
