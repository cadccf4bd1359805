// Edits are never lost to the program's own writes and reads: undo and redo
// outlive every kind of save (the automatic one before a job included), a
// reload says when it starts a new history, and the drawing is marked stale
// when the text changes under it (a reload, a conversion's reload, a
// transformation) until the next "3D view".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <wx/stattext.h>

#include "controls/flatbutton.h"
#include "editor/edit.h"
#include "interpreter/types.h"
#include "jobs/workingthreads.h"
#include "page/editorpanel.h"
#include "page/encodingchoice.h"
#include "page/savefiledialog.h"
#include "page_fixture.h"
#include "page_helpers.h"
#include "transform/domathsimple.h"
#include "view3d/view3d.h"
#include "view3d/view3dpanel.h"

using namespace page_test;

namespace {

const char kProgram[] = "G0 X0 Y0\nG1 X10 F100\nG1 Y10\nM2\n";
const char kEdited[] = "G0 X0 Y0\nG1 X10 F100\nG1 X20 Y20\nG1 Y10\nM2\n";

std::string Text(Edit* editor)
{
    return editor->GetText().utf8_string();
}

bool WaitIdle(FilePage* page)
{
    Worker* worker = page->GetWorker();
    return gui_test::WaitFor([&] {
        return !worker->IsChecking() && !worker->IsDrawing() && !worker->IsTransforming() &&
               !page->GetOutputPane()->IsBusy();
    });
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class FilePageHistoryTest : public PageTest {
protected:
    explicit FilePageHistoryTest(const wxString& theme = "BLACK") : PageTest(theme) {}

    FilePage* Open(const std::string& name, const std::string& text)
    {
        if (!frame)
            frame = MakeFrame();
        return frame->AddPage(0, WriteFile(name, text), false);
    }
    // Draws the page's program and waits for the path.
    void Draw(FilePage* page)
    {
        Click(page, EditorPanel::ID_DRAW3D);
        ASSERT_TRUE(WaitIdle(page));
        ASSERT_FALSE(page->GetViewPanel()->GetCanvas()->GetPath().empty());
    }
    bool Stale(FilePage* page)
    {
        gui_test::Pump(30); // the note follows at idle time
        const bool dim = page->GetViewPanel()->GetCanvas()->IsStale();
        EXPECT_EQ(page->GetViewPanel()->IsStaleNoteShown(), dim);
        return dim;
    }

    FramePtr frame;
};

class FilePageHistoryLightTest : public FilePageHistoryTest {
protected:
    FilePageHistoryLightTest() : FilePageHistoryTest("WHITE") {}
};

struct SaveCase {
    const char* name;
    std::function<bool(FilePage*)> save; // true when it saved
};

} // namespace

TEST_F(FilePageHistoryTest, UndoAndRedoOutliveEverySave)
{
    SaveFileDialogHook saveAs([&](const wxString&, const wxString&, const wxString&) { return PathOf("copy.nc"); });
    EncodingChoiceHook encoding([](const wxString&, const wxArrayString& choices) { return choices.Index("UTF-8"); });
    const std::vector<SaveCase> cases = {
        {"Save", [](FilePage* page) { return page->QuerySave(false, false); }},
        {"Save as", [](FilePage* page) { return page->QuerySave(false, true); }},
        {"Save with encoding", [](FilePage* page) { return page->SaveWithEncoding(); }},
        {"Check",
         [](FilePage* page) {
             Click(page, EditorPanel::ID_CHECK);
             return WaitIdle(page);
         }},
        {"3D view",
         [](FilePage* page) {
             Click(page, EditorPanel::ID_DRAW3D);
             return WaitIdle(page);
         }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        FilePage* page = Open(std::string("part-") + c.name + ".nc", kProgram);
        Edit* editor = page->GetEditor();
        editor->GotoPos(editor->PositionFromLine(2));
        editor->AddText("G1 X20 Y20\n");
        ASSERT_TRUE(c.save(page));
        EXPECT_FALSE(editor->IsModified());
        EXPECT_EQ(ReadAll(editor->GetFileName()), kEdited);

        // Only the save point moved.
        ASSERT_TRUE(editor->CanUndo());
        editor->Undo();
        EXPECT_EQ(Text(editor), kProgram);
        EXPECT_TRUE(editor->IsModified());
        editor->Redo();
        EXPECT_EQ(Text(editor), kEdited);
        EXPECT_FALSE(editor->IsModified());
    }
}

TEST_F(FilePageHistoryTest, AReloadSaysItStartsAnewAndAConversionsReloadIsOneUndoStep)
{
    FilePage* page = Open("part.nc", kProgram);
    Edit* editor = page->GetEditor();
    editor->AppendText("(mine)\n");
    ASSERT_TRUE(page->QuerySave(false, false));

    // Another program's change, followed: the old history is gone, and the
    // output pane says so.
    WriteAsAnotherProgram(editor->GetFileName(), kEdited);
    page->CheckFileOnDisk();
    EXPECT_EQ(Text(editor), kEdited);
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_TRUE(Contains(Lines(page->GetOutputList()),
                         "The undo history of part.nc starts anew: the text was read from the file again."));

    // A conversion's output read into the open page, even over an edit:
    // one undo brings back the text as it was.
    editor->AppendText("(unsaved)\n");
    const std::string before = Text(editor);
    WriteAsAnotherProgram(editor->GetFileName(), kProgram);
    ASSERT_TRUE(frame->OpenFile(editor->GetFileName(), true));
    EXPECT_EQ(Text(editor), kProgram);
    EXPECT_FALSE(editor->IsModified());
    editor->Undo();
    EXPECT_EQ(Text(editor), before);
    EXPECT_TRUE(editor->IsModified());
}

TEST_F(FilePageHistoryTest, TheDrawingIsStaleAfterAReloadAConversionAndATransformation)
{
    FilePage* page = Open("part.nc", kProgram);
    Edit* editor = page->GetEditor();
    Draw(page);
    EXPECT_FALSE(Stale(page));

    // Read again after another program's change.
    WriteAsAnotherProgram(editor->GetFileName(), kEdited);
    page->CheckFileOnDisk();
    EXPECT_TRUE(Stale(page));
    gui_test::Screenshot(page, "stale_drawing_black");
    // The next 3D view draws the text: no longer stale.
    Draw(page);
    EXPECT_FALSE(Stale(page));

    // Read again after a conversion wrote the file.
    WriteAsAnotherProgram(editor->GetFileName(), kProgram);
    frame->OpenFile(editor->GetFileName(), true);
    EXPECT_TRUE(Stale(page));
    Draw(page);

    // Transformed: stale once the result is in the text.
    auto math = std::make_shared<DoMathSimple>();
    math->SetLetters({Interpreter::PARAM_X});
    math->SetOperation(DoMathSimple::OP_ADD);
    math->SetToNewFile(false);
    math->SetOperand(1);
    page->RunTransformation(math);
    ASSERT_TRUE(WaitIdle(page));
    ASSERT_TRUE(gui_test::WaitFor([&] { return Text(editor) != kProgram; }))
        << ::testing::PrintToString(Lines(page->GetOutputList()));
    EXPECT_TRUE(Stale(page));

    // Typing does not make it stale.
    Draw(page);
    editor->AppendText("(note)\n");
    EXPECT_FALSE(Stale(page));
}

TEST_F(FilePageHistoryLightTest, TheStaleNoteInTheLightTheme)
{
    FilePage* page = Open("part.nc", kProgram);
    Draw(page);
    WriteAsAnotherProgram(page->GetEditor()->GetFileName(), kEdited);
    page->CheckFileOnDisk();
    EXPECT_TRUE(Stale(page));
    gui_test::Screenshot(page, "stale_drawing_white");
}
