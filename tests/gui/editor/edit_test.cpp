// The editor control with real files: encodings, line ends, file types,
// colouring, saving, the modified-state announcement, indentation, go to
// line, includes and inserted text.
#include "edit_fixture.h"

#include <csignal>

#include <dirent.h>
#include <sys/resource.h>

#include <wx/menu.h>
#include <wx/strconv.h>

#include "commands/appevents.h"
#include "commands/commandids.h"
#include "output/logclientdata.h"
#include "prefs/filetypeinfo.h"

namespace {

const char kRussian[] = "G1 X1 (\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82)\nM30\n"; // (Привет)

// Encodes with the given converter and keeps the buffer's own length, so the zero bytes in UTF-16
// and UTF-32 text survive. A C-string constructor would stop at the first one. No byte order mark
// is added; the cases prepend their own.
std::string Converted(const wxString& text, const wxMBConv& conv)
{
    const wxCharBuffer buffer = conv.cWC2MB(text.wc_str());
    return std::string(buffer.data(), buffer.length());
}

// Lists every name in the folder except "." and "..", in the order readdir gives them. A folder
// that cannot be opened yields an empty list.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name); // leftover temporary files too
        ::closedir(d);
    }
    return names;
}

// The document's text, NUL characters included.
wxString WholeText(Edit& edit)
{
    // The raw bytes are read with their length rather than as a C string, so a NUL inside the
    // document stays in the result, as the Windows-1251 case needs.
    const wxCharBuffer raw = edit.GetTextRaw();
    return wxString::FromUTF8(raw.data(), raw.length());
}

// One file on disk: the exact bytes written, the text the editor must show after loading, and the
// encoding it must detect and keep when saving.
struct EncodingCase {
    const char* name;
    std::string bytes;
    wxString text;
    FileEncoding encoding;
};

} // namespace

using EditFileTest = EditFixture;

// Each case is written, loaded and saved under a new name, and the copy must match the input byte
// for byte.
TEST_F(EditFileTest, EveryByteOrderMarkAndAForeignCodePageSaveBackUnchanged)
{
    const wxString text = wxString::FromUTF8(kRussian);
    // The UTF-32 marks and the Windows-1251 bytes are built with explicit lengths because they
    // contain zero bytes, which would end a plain literal early.
    const std::vector<EncodingCase> cases = {
        {"utf8.ngc", std::string(kRussian), text, {TextEncoding::Utf8, false}},
        {"utf8bom.ngc", "\xEF\xBB\xBF" + std::string(kRussian), text, {TextEncoding::Utf8, true}},
        {"utf16le.ngc", "\xFF\xFE" + Converted(text, wxMBConvUTF16LE()), text, {TextEncoding::Utf16LE, true}},
        {"utf16be.ngc", "\xFE\xFF" + Converted(text, wxMBConvUTF16BE()), text, {TextEncoding::Utf16BE, true}},
        {"utf32le.ngc",
         std::string("\xFF\xFE\0\0", 4) + Converted(text, wxMBConvUTF32LE()),
         text,
         {TextEncoding::Utf32LE, true}},
        {"utf32be.ngc",
         std::string("\0\0\xFE\xFF", 4) + Converted(text, wxMBConvUTF32BE()),
         text,
         {TextEncoding::Utf32BE, true}},
        // Windows-1251 without a mark: recognised, shown as Cyrillic and
        // written back as it was. A NUL byte stays too.
        {"cp1251.ngc", std::string("G0 (\xCF\xF0\xE8\xE2\xE5\xF2)\n\0M30\n", 17),
         wxString::FromUTF8("G0 (\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82)\n") + wxString(wxUniChar(0)) +
             "M30\n",
         CodePageEncoding("WINDOWS-1251")},
        // Bytes that no code page reads better: ISO-8859-1 keeps each one.
        {"latin1.ngc",
         std::string("G0 (\x98\xE9\x81)\nM30\n"),
         wxString(L"G0 (\u0098\u00E9\u0081)\nM30\n"),
         {TextEncoding::Latin1, false}},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.bytes.size(), 8u);
        const std::string path = WriteBytes(c.name, c.bytes);
        ASSERT_TRUE(edit->LoadFile(path));
        EXPECT_EQ(WholeText(*edit), c.text);
        EXPECT_EQ(edit->GetFileEncoding(), c.encoding) << EncodingName(edit->GetFileEncoding().encoding);
        EXPECT_FALSE(edit->IsModified());
        EXPECT_FALSE(edit->IsNewDocument());

        // Saving to a separate copy leaves the source file untouched for comparison, and the
        // document must then take the copy's name.
        const std::string copy = Folder() + "/copy-" + c.name;
        ASSERT_TRUE(edit->SaveFile(copy));
        EXPECT_EQ(ReadBytes(copy), c.bytes);
        EXPECT_EQ(edit->GetFileName(), wxString(copy));
    }
}

TEST_F(EditFileTest, EditedTextKeepsItsEncodingOrBecomesUtf8WhenItMust)
{
    const wxString text = wxString::FromUTF8(kRussian);
    const std::string utf16 = WriteBytes("a.ngc", "\xFF\xFE" + Converted(text, wxMBConvUTF16LE()));
    edit->LoadFile(utf16);
    edit->AppendText(wxString::FromUTF8("(\xD0\x96)\n"));
    // An empty name saves to the current file, which is why the bytes are read back from the
    // UTF-16 path.
    ASSERT_TRUE(edit->SaveFile(wxString()));
    EXPECT_EQ(ReadBytes(utf16), "\xFF\xFE" + Converted(text + wxString::FromUTF8("(\xD0\x96)\n"), wxMBConvUTF16LE()));

    // A letter that a Western code page lacks: never converted silently.
    // No keeps the file and the document as they were; Yes writes UTF-8.
    const std::string latin = WriteBytes("b.ngc", "G0 (\xE9)\n");
    edit->LoadFile(latin);
    // The lone 0xE9 byte is not valid UTF-8, so loading must choose a single-byte encoding;
    // otherwise no question would be asked on save.
    ASSERT_NE(edit->GetFileEncoding().encoding, TextEncoding::Utf8);
    edit->AppendText(wxString::FromUTF8("(\xD0\x96)\n"));
    // The reply given to the question asked on save; each box shown is recorded in messages.
    edit->answer = wxNO;
    EXPECT_FALSE(edit->SaveFile(latin));
    EXPECT_TRUE(edit->WasSaveCancelled());
    ASSERT_EQ(edit->messages.size(), 1u);
    EXPECT_EQ(edit->messages[0].caption, "Save file");
    // Only the yes/no and question bits are checked, so other style flags such as a default button
    // do not matter.
    EXPECT_EQ(edit->messages[0].style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(ReadBytes(latin), "G0 (\xE9)\n");
    EXPECT_TRUE(edit->IsModified());
    EXPECT_NE(edit->GetFileEncoding().encoding, TextEncoding::Utf8);
    edit->answer = wxYES;
    ASSERT_TRUE(edit->SaveFile(latin));
    EXPECT_FALSE(edit->WasSaveCancelled());
    // After Yes, the Latin 0xE9 becomes the two UTF-8 bytes C3 A9, the appended letter keeps its
    // UTF-8 form, and no mark is written.
    EXPECT_EQ(ReadBytes(latin), "G0 (\xC3\xA9)\n(\xD0\x96)\n");
    EXPECT_EQ(edit->GetFileEncoding(), (FileEncoding{TextEncoding::Utf8, false}));
}

TEST_F(EditFileTest, TheFirstLineFeedChoosesTheLineEndMode)
{
    // Only the first line end counts: "G0\r\n" makes this file CRLF although a bare LF follows.
    edit->LoadFile(WriteBytes("crlf.ngc", "G0\r\nG1\n"));
    EXPECT_EQ(edit->GetEOLMode(), wxSTC_EOL_CRLF);
    edit->LoadFile(WriteBytes("lf.ngc", "G0\nG1\r\n"));
    EXPECT_EQ(edit->GetEOLMode(), wxSTC_EOL_LF);
    // A file without any line end must not change the mode, so CR is set first to show it
    // survives.
    edit->SetEOLMode(wxSTC_EOL_CR);
    edit->LoadFile(WriteBytes("one.ngc", "G0 X1"));
    EXPECT_EQ(edit->GetEOLMode(), wxSTC_EOL_CR);
}

TEST_F(EditFileTest, AFailedSaveLeavesTheFileAndTheDocumentAsTheyWere)
{
    const std::string original = "G0 X0 (the user's program)\n";
    const std::string path = WriteBytes("part.ngc", original);
    edit->LoadFile(path);
    // Appends 100000 characters, far more than the 4096-byte limit set below, so the write cannot
    // finish.
    edit->AppendText(wxString('G', 100000));

    // The file-size limit makes the write stop part-way, as a full disk
    // does; the tests run as root, which a read-only folder would not stop.
    struct rlimit old;
    // The soft file-size limit is lowered and SIGXFSZ ignored, so an oversized write fails with an
    // error instead of killing the test process.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the old handler are restored right after the save, before any check, so later
    // file writes are not cut short.
    const bool saved = edit->SaveFile(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path), original);
    // Exactly one entry must remain: no partial or temporary file is left beside the original.
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"part.ngc"});
    EXPECT_TRUE(edit->IsModified());
    // The failed save must keep the undo history as well as the modified state.
    EXPECT_TRUE(edit->CanUndo());
    EXPECT_EQ(edit->GetFileName(), wxString(path));

    // A folder in the way, and a folder that does not exist.
    const std::string folder = Folder() + "/taken.ngc";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // A directory at the target path and a missing parent folder must both fail without renaming
    // the document.
    EXPECT_FALSE(edit->SaveFile(folder));
    EXPECT_FALSE(edit->SaveFile(Folder() + "/missing/part.ngc"));
    EXPECT_EQ(edit->GetFileName(), wxString(path));
    EXPECT_TRUE(edit->IsModified());

    // Once the disk has room again the save goes through.
    EXPECT_TRUE(edit->SaveFile(path));
    EXPECT_FALSE(edit->IsModified());
    // The original bytes plus the 100000 appended characters.
    EXPECT_EQ(ReadBytes(path).size(), original.size() + 100000);
}

TEST_F(EditFileTest, TheFileTypeFollowsTheName)
{
    struct Case {
        const char* name;
        int kind;
        int lexer;
    };
    // The same content is loaded under each name, so only the name decides. Case does not matter,
    // an unknown extension falls back to G-code, and the last extension decides. Only JSON gets a
    // built-in lexer; the others use the container lexer, which the editor colours itself.
    const Case cases[] = {
        {"PART.NGC", FILETYPE_GCODE, wxSTC_LEX_CONTAINER},
        {"notes.xyz", FILETYPE_GCODE, wxSTC_LEX_CONTAINER},
        {"lib.inc.gcmc", FILETYPE_GCMC, wxSTC_LEX_CONTAINER},
        {"settings.json", FILETYPE_JSON, wxSTC_LEX_JSON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->LoadFile(WriteBytes(c.name, "// note\n{\"a\": 1}\n"));
        ASSERT_NE(edit->GetFileType(), nullptr);
        EXPECT_EQ(edit->GetFileType()->kind, c.kind);
        EXPECT_EQ(edit->GetLexer(), c.lexer);
    }
    // The JSON lexer allows comments.
    EXPECT_EQ(edit->GetProperty("lexer.json.allow.comments"), "1");
    edit->Colourise(0, -1);
    // All seven characters of "// note" take style 6, the JSON lexer's line comment, which shows
    // the property above is in effect.
    EXPECT_EQ(LineStyles(0), "6666666");
}

TEST_F(EditFileTest, GCodeIsColouredInTheControl)
{
    edit->LoadFile(WriteBytes("part.ngc", "G38.2 X-1.5 (open\n"
                                          "still) M3 S1000\n"
                                          "#12=5 sin[30] O100 sub\n"
                                          "// done\n"));
    edit->Colourise(0, -1);
    // Styles are given as one hex digit per character. "(open" is style 2, and the comment carries
    // on into the next line until "still)" closes it. "-1.5" is a single number, style 7.
    EXPECT_EQ(LineStyles(0), "33333087777022222");
    EXPECT_EQ(LineStyles(1), "222222044057777");
    EXPECT_EQ(LineStyles(2), "666a70999a77a0b7770bbb");
    EXPECT_EQ(LineStyles(3), "1111111");

    // Removing the "(" ends the comment on the next line too, when the
    // control asks for the styles from the change on.
    edit->DeleteRange(12, 1);
    // Starting at the end does not move the styled end forward. The deletion already dropped it to
    // the change, so the editor must restyle from there, and "still" loses its comment style.
    edit->Colourise(edit->GetLength(), -1);
    EXPECT_EQ(LineStyles(0), "333330877770bbbb");
    EXPECT_EQ(LineStyles(1), "bbbbb0044057777");
}

TEST_F(EditFileTest, LongProgramIsColouredOnlyAsFarAsShownWithTheStylesOfAWholeRun)
{
    std::string text;
    // Lines cycle through a comment opened, closed on the next line, then expressions, so the
    // state passed between lines matters everywhere.
    for (int i = 0; i < 20000; ++i)
        text += i % 3 == 0 ? "G1 X1.5 Y-2 (pass\n" : i % 3 == 1 ? "still) M3 S1000\n" : "#12=5 sin[30] O100 sub\n";
    // Styling on demand happens only for a window that is shown and painted.
    frame->Show();
    gui_test::WaitFor([this] { return edit->IsShownOnScreen(); });
    edit->LoadFile(WriteBytes("long.ngc", text));
    edit->Refresh();
    edit->Update();
    gui_test::Pump(100);
    // The lines on screen are coloured, the rest not yet.
    const int shownEnd = edit->PositionFromLine(edit->GetFirstVisibleLine() + edit->LinesOnScreen());
    EXPECT_GE(edit->GetEndStyled(), shownEnd);
    // Less than half the document is styled after painting, showing that colouring is lazy.
    EXPECT_LT(edit->GetEndStyled(), edit->GetLength() / 2);
    const std::string shown = StyleString(0, shownEnd);
    // At least one character is not style 0, so the shown lines really were coloured.
    EXPECT_NE(shown.find_first_not_of('0'), std::string::npos);

    // Colouring everything at once gives the same styles there.
    edit->Colourise(0, -1);
    EXPECT_EQ(edit->GetEndStyled(), edit->GetLength());
    EXPECT_EQ(StyleString(0, shownEnd), shown);
    // Going to the end colours the text on the way, like a run from the start.
    const std::string all = StyleString(0, edit->GetLength());
    edit->SetFileType(*edit->GetFileType());
    edit->DocumentEnd();
    edit->Update();
    gui_test::Pump(100);
    // The styles after jumping to the end must equal a single full run, so the comment state
    // handed from line to line is right throughout.
    EXPECT_EQ(StyleString(0, edit->GetLength()), all);
}

TEST_F(EditFileTest, AJumpFarAheadShowsItsLinesRightAtOnceAndColoursTheRestInSlices)
{
    // A comment opened near the top stays open to the last line, so the
    // lines at the end are a comment only if the lines between are read
    // right.
    std::string text;
    // Alternating lines open a comment and close it on the next line, then a comment opens at the
    // top of the long part and closes only on the last line.
    for (int i = 0; i < 100; ++i)
        text += i % 2 ? "M3 S1000 (spindle\n" : "on) G1 Z-1\n";
    text += "G1 X1 (opened near the top\n";
    for (int i = 0; i < 80000; ++i)
        text += i % 3 == 0 ? "G1 X1.5 Y-2 (pass\n" : i % 3 == 1 ? "still M3 S1000\n" : "#12=5 sin[30] O100 sub\n";
    text += ") closed G1 X1\n";
    frame->Show();
    gui_test::WaitFor([this] { return edit->IsShownOnScreen(); });
    edit->LoadFile(WriteBytes("far.ngc", text));
    edit->Update();

    edit->DocumentEnd();
    edit->Update();
    const int first = edit->PositionFromLine(edit->GetFirstVisibleLine());
    // The view must have scrolled past the middle for the jump to count as far.
    ASSERT_GT(first, edit->GetLength() / 2);
    // The shown lines are styled although the text before them is not yet.
    EXPECT_LT(edit->GetEndStyled(), first); // not everything up to there at once
    const std::string shown = StyleString(first, edit->GetLength());

    // The rest comes in idle time; the lines shown do not change.
    ASSERT_TRUE(gui_test::WaitFor([this] { return edit->GetEndStyled() >= edit->GetLength(); }));
    EXPECT_EQ(StyleString(first, edit->GetLength()), shown);
    const std::string sliced = StyleString(0, edit->GetLength());
    edit->SetFileType(*edit->GetFileType());
    edit->Colourise(0, -1);
    EXPECT_EQ(StyleString(0, edit->GetLength()), sliced);
    // The first visible characters lie inside the long comment (style 2). The closing line's "G1"
    // gets style 3, so styling resumes after ")".
    EXPECT_EQ(shown.substr(0, 10), std::string(10, '2'));
    EXPECT_NE(shown.find('3'), std::string::npos);
}

TEST_F(EditFileTest, GcmcIsColouredInTheControl)
{
    edit->LoadFile(WriteBytes("part.gcmc", "include(\"lib.gcmc\");\n"
                                           "/* open\n"
                                           "still */ a = -1;\n"
                                           "move([0, 1mm]); Mm\n"));
    edit->Colourise(0, -1);
    // "include" has style 8 and the quoted name, quotes included, has style a.
    EXPECT_EQ(LineStyles(0), "88888880aaaaaaaaaa00");
    EXPECT_EQ(LineStyles(1), "2222222");
    EXPECT_EQ(LineStyles(2), "2222222206050440");
    // "mm" right after a digit takes style 9, while "Mm" standing alone takes 6, as the name "a"
    // does.
    EXPECT_EQ(LineStyles(3), "777703400499300066");

    // Re-colouring from a later line picks up the open comment above.
    edit->DeleteRange(edit->PositionFromLine(2) + 6, 2); // remove "*/"
    edit->Colourise(edit->GetLength(), -1);
    // The comment now runs to the end, so all 18 characters of the last line take style 2.
    EXPECT_EQ(LineStyles(3), std::string(18, '2'));
}

TEST_F(EditFileTest, TheModifiedStateIsAnnouncedWhenItChanges)
{
    std::vector<bool> announced;
    frame->Bind(EVT_PAGE_MODIFIED, [&](wxCommandEvent& event) {
        EXPECT_EQ(event.GetEventObject(), edit);
        EXPECT_EQ(event.GetId(), edit->GetId());
        announced.push_back(edit->IsModifiedWritable());
    });
    edit->LoadFile(WriteBytes("part.ngc", "G0 X0\n"));
    // Loading a file must not announce anything.
    EXPECT_TRUE(announced.empty());
    edit->AddText("G1");
    edit->AddText(" X2");
    // Two edits give a single announcement, because only a change of state is announced, not each
    // edit.
    EXPECT_EQ(announced, std::vector<bool>{true});
    while (edit->CanUndo())
        edit->Undo();
    // Undoing back to the save point announces the return to unmodified.
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(EditFileTest, EnterKeepsTheIndentationOfThePreviousLine)
{
    struct Case {
        int eolMode;
        const char* text;
        const char* after;
        int indentation;
    };
    // The new line copies the previous line's indentation and uses the current line-end mode, and
    // the caret lands after the indentation. An unindented line adds nothing after the line end.
    const Case cases[] = {
        {wxSTC_EOL_LF, "    G1 X1", "    G1 X1\n    ", 4},
        {wxSTC_EOL_CRLF, "  G0", "  G0\r\n  ", 2},
        {wxSTC_EOL_LF, "G1", "G1\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->SetEOLMode(c.eolMode);
        edit->SetText(c.text);
        edit->GotoPos(edit->GetLength());
        edit->CmdKeyExecute(wxSTC_CMD_NEWLINE);
        EXPECT_EQ(edit->GetText(), c.after);
        EXPECT_EQ(edit->GetLineIndentation(1), c.indentation);
        EXPECT_EQ(edit->GetCurrentPos(), edit->PositionFromLine(1) + c.indentation);
    }
}

TEST_F(EditFileTest, TheLineNumberMarginFitsTheLastLineNumber)
{
    edit->LoadFile(WriteBytes("margin.nc", "G0\n"));
    // Measured in the line numbers' style; the style of a loaded file may
    // settle a pixel apart from the moment the margin was sized.
    const auto width = [&](const char* digits) { return edit->TextWidth(wxSTC_STYLE_LINENUMBER, digits); };
    // The margin never shrinks below five digits plus the "_" pad, within a pixel.
    EXPECT_NEAR(edit->GetMarginWidth(0), width("_99999"), 1);
    // 1000000 lines need seven digits.
    edit->SetText(wxString('\n', 999999));
    EXPECT_EQ(edit->GetLineCount(), 1000000);
    EXPECT_NEAR(edit->GetMarginWidth(0), width("_9999999"), 1);
    // Guards against the growth being hidden inside the one-pixel tolerance.
    EXPECT_GT(edit->GetMarginWidth(0), width("_99999") + 1);
    edit->ClearAll();
    EXPECT_NEAR(edit->GetMarginWidth(0), width("_99999"), 1);
}

TEST_F(EditFileTest, GoToLineTakesTheOutputPaneLineNumber)
{
    edit->SetText("a\nb\nc\nd\ne\nf\n");
    // Output pane numbers count from 1, so 5 moves to line index 4. The client object is cleared
    // before data leaves scope, so the event never points at it afterwards.
    const auto send = [&](int lineNumber) {
        LogClientData data(lineNumber, 2);
        wxCommandEvent event(wxEVT_MENU, ID_EDIT_GOTO_LINE);
        event.SetClientObject(&data);
        edit->GetEventHandler()->ProcessEvent(event);
        event.SetClientObject(nullptr);
        return edit->GetCurrentLine();
    };
    EXPECT_EQ(send(5), 4);
    EXPECT_EQ(send(1), 0);
    EXPECT_EQ(send(3), 2);
    // Zero goes to the first line.
    EXPECT_EQ(send(0), 0);
    edit->GotoLine(3);
    // A negative number leaves the caret on the line it was on.
    EXPECT_EQ(send(-4), 3);
}

TEST_F(EditFileTest, AnIncludeLineOffersToOpenItsFile)
{
    wxString opened;
    frame->Bind(EVT_OPEN_FILE, [&](wxCommandEvent& event) {
        EXPECT_EQ(event.GetEventObject(), edit);
        opened = event.GetString();
    });
    // The folder is only there to show that both the menu and the event use the name as written in
    // the include line.
    edit->SetFileName("/work/part.gcmc");
    edit->SetText("// header\ninclude(\"lib.inc.gcmc\");\nmove([0, 0]);\ninclude;\n");
    edit->GotoLine(1);
    EXPECT_EQ(edit->GetIncludeFileName(), "lib.inc.gcmc");

    std::unique_ptr<wxMenu> menu = edit->CreateContextMenu();
    ASSERT_NE(menu->FindItem(ID_EDIT_OPEN_INCLUDE), nullptr);
    EXPECT_EQ(menu->FindItem(ID_EDIT_OPEN_INCLUDE)->GetItemLabel(), "Open file: \"lib.inc.gcmc\"");
    ASSERT_NE(menu->FindItem(wxID_SAVE), nullptr);
    // The Save label uses the base name only, without the folder.
    EXPECT_EQ(menu->FindItem(wxID_SAVE)->GetItemLabel(), "Save part.gcmc");
    for (const int id : {wxID_UNDO, wxID_CUT, wxID_COPY, wxID_PASTE, wxID_SELECTALL})
        EXPECT_NE(menu->FindItem(id), nullptr) << id;

    wxCommandEvent open(wxEVT_MENU, ID_EDIT_OPEN_INCLUDE);
    edit->GetEventHandler()->ProcessEvent(open);
    // The event carries the name exactly as written, not joined with the document's folder.
    EXPECT_EQ(opened, "lib.inc.gcmc");

    // A line without include and an "include" without a parenthesised name both yield no name and
    // no menu item.
    for (const int line : {2, 3}) {
        edit->GotoLine(line);
        EXPECT_EQ(edit->GetIncludeFileName(), "");
        EXPECT_EQ(edit->CreateContextMenu()->FindItem(ID_EDIT_OPEN_INCLUDE), nullptr);
    }
    edit->SetSavePoint();
    // Once the document is unmodified, Save leaves the menu.
    EXPECT_EQ(edit->CreateContextMenu()->FindItem(wxID_SAVE), nullptr);
}

TEST_F(EditFileTest, InsertedCodeAndFilesJoinTheDocument)
{
    edit->SetText("move([1, 1]);\n");
    edit->InsertCode("circle_cw([0, 0]);\n", "lib.gcmc");
    edit->InsertCode("circle_ccw([0, 0]);\n", "lib.gcmc");
    // The include line goes to the top once, however often the same library is named, and the code
    // follows the existing text.
    EXPECT_EQ(edit->GetText(), "include(\"lib.gcmc\");\nmove([1, 1]);\ncircle_cw([0, 0]);\n"
                               "circle_ccw([0, 0]);\n");
    // The caret stays behind what was inserted, never on line 1.
    EXPECT_EQ(edit->GetCurrentPos(), edit->GetLength());
    EXPECT_EQ(edit->GetSelectionStart(), edit->GetSelectionEnd());

    // Only the exact line counts as included: not a comment holding it, not
    // a longer name; a CR LF line end does.
    edit->SetText("// include(\"lib.gcmc\");\ninclude(\"lib.gcmc.bak\");\n");
    // Empty code only checks for the include. Neither a commented-out line nor a longer file name
    // counts, so a new include is added at the top.
    edit->InsertCode("", "lib.gcmc");
    EXPECT_EQ(edit->GetText(), "include(\"lib.gcmc\");\n// include(\"lib.gcmc\");\ninclude(\"lib.gcmc.bak\");\n");
    edit->SetText("G0\r\ninclude(\"lib.gcmc\");\r\n");
    edit->InsertCode("", "lib.gcmc");
    // An include line ending in CR LF counts, so nothing is added.
    EXPECT_EQ(edit->GetText(), "G0\r\ninclude(\"lib.gcmc\");\r\n");

    // A file with CR LF line ends, inserted into an LF document.
    edit->SetText("G0 X0\n");
    // With true the file's text lands after the last line, and its CR LF ends become the
    // document's LF.
    edit->InsertFileText(WriteBytes("macro.ngc", "G1 X1\r\nG1 X2\r\n"), true);
    EXPECT_EQ(edit->GetText(), "G0 X0\nG1 X1\nG1 X2\n");
    EXPECT_EQ(edit->GetCurrentPos(), edit->GetLength());
    edit->GotoPos(edit->PositionFromLine(1));
    // With false the text goes in at the caret, and the caret ends up just after it, at the start
    // of "G1 X1".
    edit->InsertFileText(WriteBytes("middle.ngc", "G17\nG90\n"), false);
    EXPECT_EQ(edit->GetText(), "G0 X0\nG17\nG90\nG1 X1\nG1 X2\n");
    EXPECT_EQ(edit->GetCurrentPos(), edit->PositionFromLine(3));
    EXPECT_TRUE(edit->messages.empty());

    const std::string missing = Folder() + "/missing.ngc";
    edit->InsertFileText(missing, true);
    ASSERT_EQ(edit->messages.size(), 1u);
    // The path goes in the caption, while the text holds the fixed message.
    EXPECT_EQ(edit->messages[0].text, "Can not open file: ");
    EXPECT_EQ(edit->messages[0].caption, wxString(missing));
}
