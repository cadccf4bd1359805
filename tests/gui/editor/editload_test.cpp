// Large files read on a thread of their own: the document that arrives is
// the one a load at once gives (text, encoding, line ends, colours), with
// no undo step and unmodified; until then the editor is empty and
// read-only; a reload keeps the caret and the view; a load given up for
// another one, or by the editor's end, stops its thread and leaves nothing
// behind.
#include "edit_fixture.h"

#include <dirent.h>

#include <cstdint>

#include <wx/strconv.h>

namespace {

// The document's text, NUL characters included.
wxString WholeText(Edit& edit)
{
    const wxCharBuffer raw = edit.GetTextRaw();
    return wxString::FromUTF8(raw.data(), raw.length());
}

std::string Converted(const wxString& text, const wxMBConv& conv)
{
    const wxCharBuffer buffer = conv.cWC2MB(text.wc_str());
    return std::string(buffer.data(), buffer.length());
}

int ThreadCount()
{
    int count = 0;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (const dirent* e = ::readdir(d))
            count += e->d_name[0] != '.';
        ::closedir(d);
    }
    return count;
}

// What the editor holds after a load.
struct Loaded {
    wxString text;
    FileEncoding encoding;
    int eolMode = -1;
    int codePage = 0;
    int lexer = -1;
    int tabWidth = 0;
    std::string styles; // of the whole text, coloured at once
    bool modified = true;
    bool canUndo = true;
    bool readOnly = true;
};

Loaded Snapshot(Edit& edit)
{
    Loaded l;
    l.text = WholeText(edit);
    l.encoding = edit.GetFileEncoding();
    l.eolMode = edit.GetEOLMode();
    l.codePage = edit.GetCodePage();
    l.lexer = edit.GetLexer();
    l.tabWidth = edit.GetTabWidth();
    l.modified = edit.IsModified(); // before the colouring, which changes nothing
    edit.Colourise(0, -1);
    for (int pos = 0; pos < edit.GetLength(); ++pos)
        l.styles += char('A' + edit.GetStyleAt(pos));
    l.canUndo = edit.CanUndo();
    l.readOnly = edit.GetReadOnly();
    return l;
}

std::size_t Never()
{
    return SIZE_MAX;
}
std::size_t Always()
{
    return 0;
}

} // namespace

class EditLoadTest : public EditFixture {
protected:
    // Loads the file at once (the line-end mode CR before it).
    Loaded LoadAtOnce(const std::string& path)
    {
        BackgroundLoadSizeHook hook(Never);
        edit->SetEOLMode(wxSTC_EOL_CR);
        edit->LoadFile(path);
        EXPECT_FALSE(edit->IsLoading());
        return Snapshot(*edit);
    }

    // Loads the file on a thread and waits for it.
    Loaded LoadOnThread(const std::string& path)
    {
        BackgroundLoadSizeHook hook(Always);
        edit->SetEOLMode(wxSTC_EOL_CR);
        int loadedEvents = 0;
        auto count = [&](wxCommandEvent& e) {
            ++loadedEvents;
            e.Skip();
        };
        edit->Bind(EVT_EDIT_LOADED, count);
        edit->LoadFile(path);
        EXPECT_TRUE(edit->IsLoading());
        EXPECT_TRUE(edit->GetReadOnly());
        EXPECT_EQ(edit->GetLength(), 0);
        EXPECT_TRUE(gui_test::WaitFor([&] { return !edit->IsLoading(); }));
        edit->Unbind(EVT_EDIT_LOADED, count);
        EXPECT_EQ(loadedEvents, 1);
        return Snapshot(*edit);
    }
};

TEST_F(EditLoadTest, AFileReadOnAThreadGivesTheSameDocumentAsOneReadAtOnce)
{
    const wxString russian = wxString::FromUTF8("G1 X1 (\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82)\r\nM30\r\n");
    const struct {
        const char* name;
        std::string bytes;
        FileEncoding encoding;
        int eolMode;
    } cases[] = {
        {"lf.ngc", "G0 X1\nG1 Y2\r\n", {TextEncoding::Utf8, false}, wxSTC_EOL_LF},
        {"bom.ngc", "\xEF\xBB\xBFG0 X1\r\nG1 Y2\n", {TextEncoding::Utf8, true}, wxSTC_EOL_CRLF},
        {"utf16.ngc",
         "\xFF\xFE" + Converted(russian, wxMBConvUTF16LE()),
         {TextEncoding::Utf16LE, true},
         wxSTC_EOL_CRLF},
        {"cp1251.ngc", std::string("G0 (\xCF\xF0\xE8\xE2\xE5\xF2)\n\0M30\n", 17), CodePageEncoding("WINDOWS-1251"),
         wxSTC_EOL_LF},
        // The component's own colourer comes back with its settings.
        {"data.json", "// note\n{\"a\": 1}\n", {TextEncoding::Utf8, false}, wxSTC_EOL_LF},
        // No line feed: the mode stays what it was.
        {"one.ngc", "G0 X1 (one line)", {TextEncoding::Utf8, false}, wxSTC_EOL_CR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteBytes(c.name, c.bytes);
        const Loaded atOnce = LoadAtOnce(path);
        const Loaded onThread = LoadOnThread(path);
        EXPECT_EQ(onThread.text, atOnce.text);
        EXPECT_EQ(onThread.encoding, c.encoding);
        EXPECT_EQ(atOnce.encoding, c.encoding);
        EXPECT_EQ(onThread.eolMode, c.eolMode);
        EXPECT_EQ(atOnce.eolMode, c.eolMode);
        EXPECT_EQ(onThread.codePage, wxSTC_CP_UTF8);
        EXPECT_EQ(onThread.lexer, atOnce.lexer);
        EXPECT_EQ(onThread.tabWidth, atOnce.tabWidth);
        EXPECT_EQ(onThread.styles, atOnce.styles);
        EXPECT_FALSE(onThread.modified);
        EXPECT_FALSE(onThread.canUndo);
        EXPECT_FALSE(onThread.readOnly);
        EXPECT_FALSE(edit->IsNewDocument());
        EXPECT_EQ(edit->GetFileName(), wxString(path));

        // Saved unedited, the file comes back byte for byte.
        const std::string copy = Folder() + "/copy-" + c.name;
        ASSERT_TRUE(edit->SaveFile(copy));
        EXPECT_EQ(ReadBytes(copy), c.bytes);
    }
}

TEST_F(EditLoadTest, TheLoadedDocumentIsColouredEditedAndUndoneLikeAnyOther)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 3 == 0 ? "G1 X1.5 Y-2 (pass\n" : i % 3 == 1 ? "still) M3 S1000\n" : "#12=5 sin[30] O100 sub\n";
    const std::string path = WriteBytes("colour.ngc", text);

    LoadAtOnce(path);
    edit->Colourise(0, -1);
    const std::string coloured = StyleString(0, edit->GetLength());
    ASSERT_NE(coloured.find('9'), std::string::npos); // the keyword sin

    LoadOnThread(path);
    edit->Colourise(0, -1);
    EXPECT_EQ(StyleString(0, edit->GetLength()), coloured);

    // An edit is one undo step, and undoing it gives back the unmodified file.
    edit->GotoPos(0);
    edit->AddText(wxString::FromUTF8("N1 (\xD0\x96) "));
    EXPECT_TRUE(edit->IsModified());
    EXPECT_EQ(edit->GetLine(0), wxString::FromUTF8("N1 (\xD0\x96) G1 X1.5 Y-2 (pass\n"));
    edit->Undo();
    EXPECT_FALSE(edit->CanUndo());
    EXPECT_FALSE(edit->IsModified());
    EXPECT_EQ(WholeText(*edit), wxString::FromUTF8(text));
}

TEST_F(EditLoadTest, AReloadOnAThreadKeepsTheCaretAndTheView)
{
    auto program = [](const char* mark) {
        std::string text;
        for (int i = 1; i <= 200; ++i)
            text += "G1 X" + std::to_string(i) + " F100" + mark + "\n";
        return text;
    };
    const std::string path = WriteBytes("reload.ngc", program(""));
    LoadOnThread(path);
    edit->GotoLine(120);
    edit->SetFirstVisibleLine(100);
    edit->AddText("N5 "); // an edit the reload drops
    const int caret = edit->GetCurrentPos();

    WriteBytes("reload.ngc", program(" (new)"));
    BackgroundLoadSizeHook hook(Always);
    ASSERT_TRUE(edit->ReloadFile());
    EXPECT_TRUE(edit->IsLoading());
    ASSERT_TRUE(gui_test::WaitFor([&] { return !edit->IsLoading(); }));
    EXPECT_EQ(WholeText(*edit), wxString(program(" (new)")));
    EXPECT_EQ(edit->GetCurrentPos(), caret);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 100);
    EXPECT_FALSE(edit->IsModified());
    EXPECT_FALSE(edit->CanUndo());
}

TEST_F(EditLoadTest, TextInsertedWhileTheFileIsReadGoesInOnceItIsThere)
{
    std::string program;
    for (int i = 0; i < 2000; ++i)
        program += "G1 X" + std::to_string(i) + " F100\n";
    const std::string path = WriteBytes("loading.ngc", program);
    const std::string output = WriteBytes("output.nc", "G0 X9 (macro)\nM30\n");
    BackgroundLoadSizeHook hook(Always);

    // A compiler's output arrives while the file is read; its file is gone
    // at once, and a reload replaces the load meanwhile.
    edit->LoadFile(path);
    ASSERT_TRUE(edit->IsLoading());
    edit->InsertFileText(output, false);
    ASSERT_TRUE(wxRemoveFile(output));
    ASSERT_TRUE(edit->ReloadFile());
    edit->WhenLoaded([this] { edit->AppendText("(last)\n"); });
    EXPECT_EQ(edit->GetLength(), 0);

    ASSERT_TRUE(gui_test::WaitFor([&] { return !edit->IsLoading(); }));
    gui_test::Pump(50);
    EXPECT_EQ(WholeText(*edit), wxString("G0 X9 (macro)\nM30\n" + program + "(last)\n"));
    EXPECT_TRUE(edit->IsModified());
    edit->Undo();
    edit->Undo();
    EXPECT_EQ(WholeText(*edit), wxString(program));
    EXPECT_FALSE(edit->IsModified());
}

TEST_F(EditLoadTest, ALoadGivenUpStopsItsThreadAndLeavesNothingBehind)
{
    std::string big;
    for (int i = 0; i < 100000; ++i)
        big += "G1 X" + std::to_string(i) + " Y1 F100\n";
    const std::string first = WriteBytes("first.ngc", big);
    const std::string second = WriteBytes("second.ngc", "G0 X2\n");
    const int threads = ThreadCount();
    BackgroundLoadSizeHook hook(Always);

    // Another file asked for meanwhile: only that one arrives.
    edit->LoadFile(first);
    ASSERT_TRUE(edit->IsLoading());
    edit->LoadFile(second);
    ASSERT_TRUE(gui_test::WaitFor([&] { return !edit->IsLoading(); }));
    gui_test::Pump(50);
    EXPECT_EQ(WholeText(*edit), "G0 X2\n");
    EXPECT_EQ(edit->GetFileName(), wxString(second));
    EXPECT_FALSE(edit->GetReadOnly());
    EXPECT_TRUE(gui_test::WaitFor([&] { return ThreadCount() == threads; }));

    // Reloading in place, or in another encoding (at once), gives up the
    // running load too: one document arrives.
    int loaded = 0;
    auto count = [&](wxCommandEvent& e) {
        ++loaded;
        e.Skip();
    };
    edit->Bind(EVT_EDIT_LOADED, count);
    edit->LoadFile(first);
    ASSERT_TRUE(edit->IsLoading());
    EXPECT_TRUE(edit->ReloadFile());
    ASSERT_TRUE(gui_test::WaitFor([&] { return !edit->IsLoading(); }));
    gui_test::Pump(50);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(edit->GetLineCount(), 100001);
    edit->LoadFile(first);
    ASSERT_TRUE(edit->IsLoading());
    const FileEncoding utf8{TextEncoding::Utf8, false};
    EXPECT_TRUE(edit->ReloadFile(&utf8));
    EXPECT_FALSE(edit->IsLoading());
    EXPECT_EQ(edit->GetLineCount(), 100001);
    gui_test::Pump(50);
    EXPECT_EQ(loaded, 1); // nothing from the load given up
    EXPECT_EQ(edit->GetLineCount(), 100001);
    EXPECT_FALSE(edit->GetReadOnly());
    edit->Unbind(EVT_EDIT_LOADED, count);

    // The editor closed while it reads.
    edit->LoadFile(first);
    ASSERT_TRUE(edit->IsLoading());
    edit->Destroy();
    edit = nullptr;
    gui_test::Pump(50);
    EXPECT_TRUE(gui_test::WaitFor([&] { return ThreadCount() == threads; }));
}
