// Macros run from the main frame: the "&Insert" menu, the GCMC text added
// to a document, and the G-code that the stand-in compiler makes from a
// macro, inserted at the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/menu.h>

#include "appframe_fixture.h"
#include "gcmc/gcmcsettings.h"
#include "gcmc/privatetempdir.h"
#include "jobs/workingthreads.h"
#include "macros/macrochoices.h"
#include "macros/macrolibrary.h"
#include "macros/macrosesdlg.h"
#include "macros/macrosparamdlg.h"
#include "output/logwindow.h"

using frame_test::FrameTest;

namespace {

// kLibraryMacro has an include, a function call and one scalar, Width, that has no description.
const char kLibraryMacro[] =
    "<macros><name>Pocket</name><gcmc>pocket.gcmc</gcmc>"
    "<include>pocket.inc.gcmc</include><function>pocket(w)</function>"
    "<arguments><argument ref=\"w\" type=\"scalar\" defvalue=\"40\"><name>Width</name></argument>"
    "</arguments></macros>";
// kWholeMacro has no function and no include. Its one scalar has both a name and a description.
const char kWholeMacro[] = "<macros><name>Whole</name><gcmc>whole.gcmc</gcmc>"
                           "<arguments><argument ref=\"n\" type=\"scalar\" defvalue=\"3\"><name>Count</name>"
                           "<desc>How many</desc></argument></arguments></macros>";

class RunMacroTest : public FrameTest {
protected:
    RunMacroTest()
        : m_dialog([this](MacrosParamDlg& dialog) {
              titles.push_back(dialog.GetTitle());
              if (cancel)
                  return int(wxID_CANCEL);
              newWindowForced = !dialog.GetNewWindowBox()->IsEnabled();
              if (dialog.GetNewWindowBox()->IsEnabled())
                  dialog.GetNewWindowBox()->SetValue(newWindow);
              dialog.GetInsertGcmcBox()->SetValue(asGcmc);
              return dialog.Accept() ? int(wxID_OK) : int(wxID_CANCEL);
          })
    {
        MacroChoices::Get() = MacroChoices();
        StoreGcmcCompilerSetting(data.Config(), BRELVO_FAKE_GCMC);
    }
    ~RunMacroTest() override { MacroChoices::Get() = MacroChoices(); }

    // The test's own library in place of the shipped one.
    void UseLibrary(const std::string& macros, const std::string& pocketSource = "//! gcode G1 X7 F50\n")
    {
        const wxString folder = data.Paths().GetMacrosPath();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        frame_test::WriteFile(folder + "/test.xml", "<macroses>" + macros + "</macroses>");
        frame_test::WriteFile(folder + "/pocket.gcmc", pocketSource);
        frame_test::WriteFile(folder + "/whole.gcmc", "// the whole source\nmove([n, 0]);\n");
        // Load reads the folder again and rebuilds the macro menu from it.
        frame->GetMacroLibrary().Load();
    }
    void Command(int id)
    {
        // The menu event goes straight to the frame, as if the user had chosen the item.
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    FilePage* Current() const { return frame->GetCurrentFilePage(); }
    wxString Text() const { return Current()->GetEditor()->GetText(); }
    bool WaitIdle(FilePage* page)
    {
        // WaitIdle waits up to 10 s for the page's conversion to end and returns false if it does
        // not.
        return gui_test::WaitFor([page] { return !page->GetWorker()->IsConverting(); }, 10000);
    }
    std::vector<std::string> Output(FilePage* page)
    {
        std::vector<std::string> lines;
        for (unsigned i = 0; i < page->GetOutputList()->GetCount(); ++i)
            lines.push_back(page->GetOutputList()->GetString(i).utf8_string());
        return lines;
    }

    // These flags are read by the hook each time the dialog would be shown.
    bool newWindow = false;
    bool asGcmc = false;
    bool cancel = false;
    bool newWindowForced = false;
    std::vector<wxString> titles;

private:
    MacrosParamDlgHook m_dialog;
};

} // namespace

TEST_F(RunMacroTest, GcmcIntoANewDocumentThenOnceMoreIntoIt)
{
    UseLibrary(kLibraryMacro);
    asGcmc = true;
    // With only the welcome page open, the dialog forces a new window. A GCMC document (kind 2)
    // replaces the welcome page.
    Command(ID_MENU_MACRO_FIRST); // only the welcome page is open
    EXPECT_TRUE(newWindowForced);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(TabText(Book()->GetSelection()).StartsWith("unnamed.gcmc"));
    EXPECT_EQ(Current()->GetDocumentKind(), 2);
    EXPECT_EQ(frame->GetWelcome(), nullptr);
    // The include line comes first. Then comes each argument as an assignment, with the argument's
    // name as a comment since it has no description. After a blank line comes the call.
    const wxString once = "include(\"pocket.inc.gcmc\");\nw=40; //Width\n\npocket(w);\n";
    EXPECT_EQ(Text(), once);

    // Again into the same document: the include line stays single.
    newWindow = false;
    Command(ID_MENU_MACRO_FIRST);
    EXPECT_EQ(Pages(), 1u);
    // The second insertion brings only the assignment and the call, not the include again.
    EXPECT_EQ(Text(), once + "w=40; //Width\n\npocket(w);\n");
    // One undo takes the whole second insertion back.
    Current()->GetEditor()->Undo();
    EXPECT_EQ(Text(), once);
    EXPECT_TRUE(shown.empty());
}

TEST_F(RunMacroTest, AMacroWithoutFunctionAddsItsWholeSource)
{
    UseLibrary(kWholeMacro);
    asGcmc = true;
    Command(ID_MENU_MACRO_FIRST);
    ASSERT_NE(Current(), nullptr);
    // The comment is the description, "How many", not the name "Count". It is followed by the
    // macro's whole source.
    EXPECT_EQ(Text(), "n=3; //How many\n\n// the whole source\nmove([n, 0]);\n");
}

TEST_F(RunMacroTest, CancelDoesNothing)
{
    UseLibrary(kLibraryMacro);
    cancel = true;
    Command(ID_MENU_MACRO_FIRST);
    EXPECT_EQ(titles, (std::vector<wxString>{"Pocket"}));
    // A cancelled dialog opens no page.
    EXPECT_EQ(Current(), nullptr);
    // An index beyond the library asks nothing.
    Command(ID_MENU_MACRO_FIRST + 5);
    EXPECT_EQ(titles.size(), 1u);
}

TEST_F(RunMacroTest, GCodeFromTheCompilerGoesToTheCaretAsOneUndoStep)
{
    // "args" makes the compiler report each of its arguments as a message, which the checks below
    // read.
    UseLibrary(kLibraryMacro, "//! args\n//! gcode G1 X7 F50\n");
    ASSERT_TRUE(frame->OpenFile(MakeFile("part.nc", "G0 X0\nM30\n"), false));
    FilePage* page = Current();
    page->GetEditor()->GotoPos(page->GetEditor()->PositionFromLine(1));
    Command(ID_MENU_MACRO_FIRST);
    ASSERT_TRUE(WaitIdle(page));
    EXPECT_EQ(Text(), "G0 X0\nG1 X7 F50\nM30\n");
    // The caret stays behind the insertion.
    EXPECT_EQ(page->GetEditor()->GetCurrentPos(), page->GetEditor()->PositionFromLine(2));
    const std::vector<std::string> lines = Output(page);
    // The values reach the compiler as one argument, without a shell.
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Error! Macro \"Pocket\": arg: --define=w=40;"), lines.end());
    // It writes into the process's private folder (no fixed name in the
    // shared one), and the file of the run is gone once inserted.
    const auto o = std::find(lines.begin(), lines.end(), " Error! Macro \"Pocket\": arg: -o");
    ASSERT_NE(o, lines.end());
    ASSERT_NE(o + 1, lines.end());
    const std::string folder = PrivateTempDir::ForProcess().Path();
    const std::string prefix = " Error! Macro \"Pocket\": arg: " + folder + "/";
    EXPECT_EQ((o + 1)->compare(0, prefix.size(), prefix), 0) << *(o + 1);
    wxArrayString left;
    // No file matching "*macro*" stays in the private folder once the result is inserted.
    wxDir::GetAllFiles(wxString::FromUTF8(folder), &left, "*macro*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << left[0];
    EXPECT_EQ(lines.back(), "Converting completed with no error");
    // The output pane is shown because the run produced error messages.
    EXPECT_TRUE(page->GetOutputPane()->IsShown());

    page->GetEditor()->Undo();
    EXPECT_EQ(Text(), "G0 X0\nM30\n");
}

// Values the dialog takes but the library refuses: the messages name the
// macro and the library's file, and lead to no line of the user's document.
TEST_F(RunMacroTest, AFailedCompileInsertsNothingAndKeepsItsMessages)
{
    // The compiler writes an error and exits with status 1, even though it also printed G-code.
    UseLibrary(kLibraryMacro, "//! stderr pocket.gcmc:1:1: error: boom\n//! gcode G1 X7\n//! exit 1\n");
    ASSERT_TRUE(frame->OpenFile(MakeFile("part.nc", "G0 X0\nG0 X1\n"), false));
    FilePage* page = Current();
    page->GetEditor()->GotoLine(1);
    Command(ID_MENU_MACRO_FIRST);
    ASSERT_TRUE(WaitIdle(page));
    EXPECT_EQ(Text(), "G0 X0\nG0 X1\n");
    const std::vector<std::string> lines = Output(page);
    const auto error =
        std::find(lines.begin(), lines.end(), " Error! Macro \"Pocket\": File: pocket.gcmc, line 1:  boom");
    ASSERT_NE(error, lines.end());
    // A record line of 0 or less leads nowhere in the user's document.
    EXPECT_LE(page->GetOutputList()->GetRecord(unsigned(error - lines.begin()))->GetLine(), 0);
    EXPECT_EQ(lines.back(), "Converting completed with errors");
    EXPECT_EQ(Current(), page);
    EXPECT_EQ(page->GetEditor()->GetCurrentLine(), 1);
}

// With "Create new window", a failed macro leaves no empty page behind; its
// messages come in a message box instead. So does a compiler not found.
TEST_F(RunMacroTest, AFailedCompileIntoANewWindowLeavesNoPage)
{
    // The compiler reports a full path, and the message keeps only the file name.
    UseLibrary(kLibraryMacro, "//! stderr /lib/pocket.inc.gcmc:12:3: error: Depth must be positive\n//! exit 1\n");
    ASSERT_TRUE(frame->OpenFile(MakeFile("part.nc", "G0 X0\n"), false));
    newWindow = true;
    const struct {
        const char* compiler;
        const char* reason;
    } cases[] = {
        {BRELVO_FAKE_GCMC, "Macro \"Pocket\": File: pocket.inc.gcmc, line 12:  Depth must be positive"},
        {"/no/such/gcmc", "Macro \"Pocket\": File /no/such/gcmc not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compiler);
        StoreGcmcCompilerSetting(data.Config(), c.compiler);
        shown.clear();
        Command(ID_MENU_MACRO_FIRST);
        // The message box comes after the compile job ends, so the test waits for it.
        ASSERT_TRUE(gui_test::WaitFor([this] { return !shown.empty(); }, 10000));
        gui_test::Pump(50);
        // The new page was removed again, leaving part.nc alone and selected.
        EXPECT_EQ(Pages(), 1u);
        EXPECT_TRUE(TabText(Book()->GetSelection()).StartsWith("part.nc"));
        EXPECT_EQ(shown[0].caption, "Macro");
        EXPECT_TRUE(shown[0].text.StartsWith("The macro \"Pocket\" could not be made:\n")) << shown[0].text;
        EXPECT_TRUE(shown[0].text.Contains(c.reason)) << shown[0].text;
    }
}

// Without asGcmc the macro is compiled, and the new document is a G-code one.
TEST_F(RunMacroTest, GCodeIntoANewDocumentGetsThePrologue)
{
    UseLibrary(kLibraryMacro);
    newWindow = true;
    Command(ID_MENU_MACRO_FIRST);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(TabText(Book()->GetSelection()).StartsWith("unnamed.nc"));
    ASSERT_TRUE(WaitIdle(Current()));
    // The shipped postprocessing's start and end around the macro's G-code.
    EXPECT_TRUE(Text().Contains("G1 X7 F50\n")) << Text();
    // The end that the shipped postprocessing adds.
    EXPECT_TRUE(Text().EndsWith("M30\n")) << Text();
}

TEST_F(RunMacroTest, TheMenuShowsThirtyMacrosAndTheListAllOfThem)
{
    std::string macros;
    // 35 macros, each using pocket.gcmc.
    for (int i = 0; i < 35; ++i)
        macros += "<macros><name>m" + std::to_string(i) + "</name><gcmc>pocket.gcmc</gcmc></macros>";
    UseLibrary(macros);
    wxMenu* menu = frame->GetMacroLibrary().GetMenu();
    // The menu holds 30 macro items, a separator and the "all macros" item: 32 in all.
    ASSERT_EQ(menu->GetMenuItemCount(), 32u);
    EXPECT_EQ(menu->FindItemByPosition(29)->GetId(), ID_MENU_MACRO_FIRST + 29);
    EXPECT_EQ(menu->FindItemByPosition(29)->GetItemLabel(), "m29");
    EXPECT_TRUE(menu->FindItemByPosition(30)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(31)->GetId(), ID_MENU_ALL_MACROS);

    // The list holds all 35 macros. Choosing 33 leads to the parameter dialog of "m33", which the
    // fixture's hook cancels.
    MacrosesDlgHook list([](MacrosesDlg& dialog) {
        EXPECT_EQ(dialog.GetList()->GetCount(), 35u);
        dialog.Select(33);
        dialog.Accept();
        return int(wxID_OK);
    });
    cancel = true;
    Command(ID_MENU_ALL_MACROS);
    EXPECT_EQ(titles, (std::vector<wxString>{"m33"}));
}

// A broken macro file is named in the message and hides none of the others.
TEST_F(RunMacroTest, AFailingFileIsNamedAndTheOtherMacrosStay)
{
    UseLibrary(kLibraryMacro);
    // The broken file sorts before test.xml, yet test.xml is still read after it.
    frame_test::WriteFile(data.Paths().GetMacrosPath("a.xml"), "not xml");
    frame->GetMacroLibrary().Load();
    ASSERT_EQ(shown.size(), 1u);
    // One error box, with this caption and the error icon, names the broken file.
    EXPECT_EQ(shown[0].caption, "Close abort");
    EXPECT_EQ(shown[0].text, data.Paths().GetMacrosPath("a.xml") + ": expected <");
    EXPECT_EQ(shown[0].style & wxICON_ERROR, wxICON_ERROR);
    EXPECT_EQ(frame->GetMacroLibrary().Macros().size(), 1u);
    // The menu has the one good macro, the separator and the "all macros" item.
    EXPECT_EQ(frame->GetMacroLibrary().GetMenu()->GetMenuItemCount(), 3u);
}

TEST_F(RunMacroTest, AChangeInTheMacrosFolderReadsTheLibraryAgain)
{
    UseLibrary(kLibraryMacro);
    // The pump lets the watcher start before the folder changes.
    frame->StartFileWatcher();
    gui_test::Pump(100);
    frame_test::WriteFile(data.Paths().GetMacrosPath("more.xml"),
                          "<macroses><macros><name>Added</name></macros></macroses>");
    wxMenu* menu = frame->GetMacroLibrary().GetMenu();
    // The reload is triggered only by the watcher, so the test waits up to 5 s for the new item.
    EXPECT_TRUE(gui_test::WaitFor([menu] { return menu->FindItem("Added") != wxNOT_FOUND; }, 5000));
}

TEST_F(RunMacroTest, AChangeWhileTheDialogIsOpenWaitsUntilItCloses)
{
    UseLibrary(kLibraryMacro);
    asGcmc = true;
    // The folder changes while the dialog's own loop runs.
    MacrosParamDlgHook changing([this](MacrosParamDlg& dialog) {
        frame_test::WriteFile(data.Paths().GetMacrosPath("more.xml"),
                              "<macroses><macros><name>Added</name></macros></macroses>");
        frame->GetMacroLibrary().ReloadSoon();
        gui_test::Pump(50);
        dialog.GetInsertGcmcBox()->SetValue(true);
        return dialog.Accept() ? int(wxID_OK) : int(wxID_CANCEL);
    });
    Command(ID_MENU_MACRO_FIRST);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Text().Contains("pocket(w);"));
    // Read again once the macro was done.
    EXPECT_EQ(frame->GetMacroLibrary().Macros().size(), 2u);
    EXPECT_NE(frame->GetMacroLibrary().GetMenu()->FindItem("Added"), wxNOT_FOUND);
}
