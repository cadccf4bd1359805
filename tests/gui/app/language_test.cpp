// The interface language: the first-run question, the catalog below
// "resources", numbers in the C locale, the language command of the frame
// and the restart that follows it.
#include <clocale>
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/intl.h>

#include "app/apprestart.h"
#include "appframe_fixture.h"
#include "commands/commandids.h"
#include "interpreter/messages.h"
#include "language/languageprompt.h"
#include "language/languagesetup.h"
#include "prefs/configkeys.h"

using frame_test::DataScope;
using frame_test::FrameTest;
using shell_test::TempDir;

namespace {

// The toolkit's id for Russian, kept as a long so that it compares directly with what
// StoreLanguage takes and ReadLanguage returns.
constexpr long kRussian = wxLANGUAGE_RUSSIAN;

// A gettext catalog (.mo) holding these translations.
void WriteCatalog(const wxString& path, std::vector<std::pair<std::string, std::string>> entries)
{
    // The entry with the empty original is the catalog's header, and it declares UTF-8 so the
    // translations are read as UTF-8; after sorting it comes first.
    entries.push_back({"", "Content-Type: text/plain; charset=UTF-8\n"});
    // The .mo format wants the originals in sorted order for its lookup. Sorting the pairs keeps
    // each translation at the same index as its original.
    std::sort(entries.begin(), entries.end());
    const uint32_t n = uint32_t(entries.size());
    // The seven header words are the format's magic, revision 0, the entry count, the offset of
    // the originals table (28, just past the header), the offset of the translations table, a hash
    // table size of 0 and its offset. For n = 3, the tables sit at 28 and 52, and the strings
    // start at 76.
    std::vector<uint32_t> header = {0x950412de, 0, n, 28, 28 + 8 * n, 0, 28 + 16 * n};
    std::string strings;
    std::vector<uint32_t> originals, translations;
    // The string data follows both tables of n (length, offset) pairs, so with 8 bytes per pair it
    // starts at 28 + 16n.
    const uint32_t start = 28 + 16 * n;
    for (const auto& e : entries) {
        // Lengths exclude the terminating NUL, but the NUL is still written, so the next offset
        // skips it.
        originals.push_back(uint32_t(e.first.size()));
        originals.push_back(start + uint32_t(strings.size()));
        strings += e.first + '\0';
    }
    // All translations come after all originals in the string area, and each offset is counted
    // from the start of the file.
    for (const auto& e : entries) {
        translations.push_back(uint32_t(e.second.size()));
        translations.push_back(start + uint32_t(strings.size()));
        strings += e.second + '\0';
    }
    // The catalog directory is created with all its parents, because the test data directory
    // starts without a resources tree.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    for (const auto* table : {&header, &originals, &translations})
        file.Write(table->data(), table->size() * sizeof(uint32_t));
    file.Write(strings.data(), strings.size());
}

// Answers the language question with a row (-1: Cancel) and records it.
struct PromptAnswer {
    // The hook captures this, so the object must stay where it was built while the hook is in use;
    // a copy would still report into the original.
    explicit PromptAnswer(int row)
        : hook([this, row](const wxString& m, const wxString& c, const wxArrayString& rows) {
              ++asked;
              message = m;
              caption = c;
              choices = rows;
              // The row is returned whatever was offered, so -1 plays the Cancel button.
              return row;
          })
    {
    }
    int asked = 0;
    wxString message, caption;
    wxArrayString choices;
    LanguagePrompt::Hook hook;
};

class LanguageSetupTest : public testing::Test {
protected:
    // Every message box is recorded as "caption: text" and answered OK, so tests can check what
    // would have been shown without a dialog.
    LanguageSetupTest()
        : boxes([this](const wxString& text, const wxString& caption, long) {
              shown.push_back(caption + ": " + text);
              return int(wxOK);
          })
    {
    }

    DataScope data;
    std::vector<wxString> shown;
    MessageBoxHook boxes;
};

} // namespace

TEST_F(LanguageSetupTest, AsksOnlyWhenTheLanguageWasNeverChosen)
{
    // A fresh configuration has no language entry at all, and that also asks.
    EXPECT_TRUE(LanguageSetup::NeedsPrompt(data.Config())); // no entry
    struct Case {
        long stored;
        bool asks;
    };
    // A stored 1 still asks, while 0 (English) and Russian both count as chosen.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{kRussian, false}}) {
        data.Config().StoreLanguage(c.stored);
        EXPECT_EQ(LanguageSetup::NeedsPrompt(data.Config()), c.asks) << c.stored;
    }
}

TEST_F(LanguageSetupTest, TheAnswerIsStoredAndCancelMeansEnglish)
{
    struct Case {
        int row;
        long stored;
    };
    // Each case first marks the language as unknown again, so the prompt is shown every time. Row
    // 1 gives Russian, and both Cancel (-1) and row 0 give 0.
    for (const Case& c : {Case{1, kRussian}, Case{-1, 0}, Case{0, 0}}) {
        data.Config().StoreLanguage(ConfigKeys::kLanguageUnknown);
        PromptAnswer prompt(c.row);
        EXPECT_EQ(LanguageSetup::ChooseLanguage(data.Config()), c.stored);
        EXPECT_EQ(prompt.asked, 1);
        EXPECT_EQ(prompt.message, "Select language:");
        EXPECT_EQ(prompt.caption, "Languages");
        ASSERT_EQ(prompt.choices.size(), 2u);
        EXPECT_EQ(prompt.choices[0], "English");
        EXPECT_EQ(prompt.choices[1], "Russian");
        // The stored value must survive a restart. The -5 default is produced by no case, so a
        // missing entry would show as a mismatch.
        data.Restart();
        EXPECT_EQ(data.Config().ReadLanguage(-5), c.stored);
    }
    // Chosen once: not asked again.
    PromptAnswer prompt(1);
    // The loop's last case stored 0, so the language counts as chosen and the hook is never
    // called.
    EXPECT_EQ(LanguageSetup::ChooseLanguage(data.Config()), 0);
    EXPECT_EQ(prompt.asked, 0);
}

TEST_F(LanguageSetupTest, EnglishLoadsNoCatalog)
{
    data.Config().StoreLanguage(0);
    // English needs no locale object and sets no language code.
    EXPECT_EQ(LanguageSetup::Setup(data.Config(), data.Paths()), nullptr);
    EXPECT_TRUE(data.Paths().GetLanguageCode().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(LanguageSetupTest, MissingCatalogTellsAndFallsBackToEnglishForTheNextStart)
{
    data.Config().StoreLanguage(kRussian);
    std::unique_ptr<wxLocale> locale = LanguageSetup::Setup(data.Config(), data.Paths());
    // No catalog exists under the data directory, so at least the catalog message is shown.
    ASSERT_FALSE(shown.empty());
    // The system may lack the Russian locale; the catalog message comes last.
    // The toolkit's name of the language ("ru" or "ru_RU", by its version).
    EXPECT_EQ(shown.back(), "Message: Couldn't find/load the 'messages' catalog for locale '" +
                                wxLocale::GetLanguageCanonicalName(kRussian) + "'.");
    // Two messages appear only when the system also lacks the locale, and then the system message
    // comes first.
    if (shown.size() == 2) {
        EXPECT_EQ(shown[0], "Message: This language is not supported by the system.");
    }
    EXPECT_TRUE(data.Paths().GetLanguageCode().empty());
    // The locale is destroyed before the restart, and the restart then shows that 0 was stored in
    // place of Russian. Because 0 counts as chosen, the next start does not ask.
    locale.reset();
    data.Restart();
    EXPECT_EQ(data.Config().ReadLanguage(-5), 0);
    EXPECT_FALSE(LanguageSetup::NeedsPrompt(data.Config()));

    // A language the toolkit does not know at all.
    shown.clear();
    // The id 99999 is beyond the languages the toolkit knows, so the catalog message names the
    // locale "unknown".
    locale = LanguageSetup::ApplyLanguage(99999, data.Config(), data.Paths());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().ToStdString(), "Message: Couldn't find/load the 'messages' catalog for locale 'unknown'.");
}

TEST_F(LanguageSetupTest, CatalogTranslatesTheInterfaceAndTheInterpreterNumbersStayC)
{
    // The catalog sits at resources/<code>/messages.mo below the base directory. The code "ru"
    // comes from the locale name before its region.
    WriteCatalog(data.Base() + "/resources/ru/messages.mo",
                 {{"Languages", "Языки"}, {"Test only: line %d at %g", "Тест: строка %d, %g"}});
    data.Config().StoreLanguage(kRussian);
    {
        std::unique_ptr<wxLocale> locale = LanguageSetup::Setup(data.Config(), data.Paths());
        ASSERT_NE(locale, nullptr);
        EXPECT_EQ(data.Paths().GetLanguageCode(), "ru");
        EXPECT_EQ(wxGetTranslation("Languages"), wxString::FromUTF8("Языки"));
        for (const wxString& s : shown)
            EXPECT_FALSE(s.Contains("catalog")) << s;

        // Interpreter text goes through the same catalog as the interface text and comes back as
        // UTF-8 bytes.
        const char* translated = Interpreter::tr("Test only: line %d at %g");
        EXPECT_STREQ(translated, "Тест: строка %d, %g");
        // The same text every time: the interpreter keeps the pointer.
        EXPECT_EQ(Interpreter::tr("Test only: line %d at %g"), translated);
        char buffer[64];
        // Formatting 1.5 as "1.5" and not "1,5" depends on LC_NUMERIC staying "C", which the next
        // line checks directly.
        std::snprintf(buffer, sizeof buffer, translated, 7, 1.5);
        EXPECT_STREQ(buffer, "Тест: строка 7, 1.5");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    // The translator is reset once the locale is gone, so later tests get untranslated interpreter
    // text.
    Interpreter::set_translator(nullptr);
    EXPECT_EQ(data.Config().ReadLanguage(-5), kRussian);
}

TEST_F(LanguageSetupTest, TheCatalogServesWithoutTheSystemLocaleAndTheWarningComesOnce)
{
    WriteCatalog(data.Base() + "/resources/ru/messages.mo", {{"Languages", "Языки"}});
    data.Config().StoreLanguage(kRussian);
    // Two starts with the same catalog; the restart at the end of each round reloads the
    // configuration.
    for (int start = 0; start < 2; ++start) {
        std::unique_ptr<wxLocale> locale = LanguageSetup::Setup(data.Config(), data.Paths());
        ASSERT_NE(locale, nullptr);
        EXPECT_EQ(wxGetTranslation("Languages"), wxString::FromUTF8("Языки")) << start;
        EXPECT_EQ(data.Paths().GetLanguageCode(), "ru");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        data.Restart();
    }
    // Shown on the first start when the system lacks the locale, never again.
    EXPECT_LE(shown.size(), 1u);
    for (const wxString& s : shown)
        EXPECT_EQ(s, "Message: This language is not supported by the system.");
    Interpreter::set_translator(nullptr);
}

TEST(LanguageCode, IsTheLocaleNameBeforeItsRegion)
{
    // The code is the part before the first "_" or "-", and a name without a region comes back
    // whole.
    EXPECT_EQ(LanguageSetup::CodeFromLocaleName("ru_RU"), "ru");
    EXPECT_EQ(LanguageSetup::CodeFromLocaleName("ru-RU"), "ru");
    EXPECT_EQ(LanguageSetup::CodeFromLocaleName("de"), "de");
}

TEST(Restart, CommandNamesTheProgramAndStartsInTheBaseDirectory)
{
    struct Case {
        const char* argv0;
        const char* executable;
        const char* program;
    };
    // Each case gives the start name, the running executable (empty when unknown) and the expected
    // program. With the starting directory used here, "build/editorwx/brelvo" and "./brelvo" are
    // joined to it, and a bare "brelvo" stays as is.
    const Case cases[] = {
        // The running executable is the surest name.
        {"build/editorwx/brelvo", "/opt/brelvo/bin/brelvo", "/opt/brelvo/bin/brelvo"},
        // Without it: a relative start name is made absolute where the
        // program was started, a bare name is looked up on the PATH again.
        {"build/editorwx/brelvo", "", "/home/u/src/build/editorwx/brelvo"},
        {"./brelvo", "", "/home/u/src/brelvo"},
        {"brelvo", "", "brelvo"},
    };
    for (const Case& c : cases) {
        const RestartCommand command =
            AppRestart::MakeCommand(c.argv0, c.executable, "/home/u/src", "/usr/share/brelvo");
        EXPECT_EQ(command.args, (std::vector<wxString>{c.program})) << c.argv0;
        EXPECT_EQ(command.workingDir, "/usr/share/brelvo");
    }
    // The documents that were open come back, after the end of the options.
    const RestartCommand reopen = AppRestart::MakeCommand("brelvo", "/opt/brelvo/bin/brelvo", "/home/u",
                                                          "/usr/share/brelvo", {"/home/u/a.nc", "/home/u/-b.nc"});
    // The "--" marks the end of the options, so a document named "-b.nc" is passed as a file and
    // not read as an option.
    EXPECT_EQ(reopen.args, (std::vector<wxString>{"/opt/brelvo/bin/brelvo", "--", "/home/u/a.nc", "/home/u/-b.nc"}));
}

TEST(Restart, LaunchStartsOneProcessWithItsArgumentsAsTheyAre)
{
    TempDir dir("restart");
    RestartCommand command;
    // A shell would split this name at the space and the semicolon.
    command.args = {"/usr/bin/touch", "new instance;ran"};
    command.workingDir = dir.Path();
    ASSERT_TRUE(AppRestart::Launch(command));
    // The file is created by another process, so the test waits for it to appear.
    EXPECT_TRUE(gui_test::WaitFor([&] { return wxFileExists(dir / "new instance;ran"); }));
    EXPECT_FALSE(wxFileExists(dir / "ran"));
    EXPECT_FALSE(wxFileExists(dir / "new"));
}

namespace {

// The frame fixture supplies the frame, the data scope and the count of restarts that were
// requested.
class LanguageCommandTest : public FrameTest {};

} // namespace

TEST_F(LanguageCommandTest, SameLanguageDoesNothingAnotherRestartsOnce)
{
    data.Config().StoreLanguage(0);
    {
        PromptAnswer english(0);
        // Choosing the language already stored asks once, stores nothing new and requests no
        // restart.
        frame->ChangeLanguage();
        EXPECT_EQ(english.asked, 1);
    }
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(data.Config().ReadLanguage(-5), 0);

    // The menu command asks too.
    PromptAnswer russian(1);
    wxCommandEvent language(wxEVT_MENU, ID_MENU_LANGUAGE);
    // The menu command reaches the same path as ChangeLanguage: it asks, and since Russian differs
    // from English it requests exactly one restart.
    frame->ProcessWindowEvent(language);
    EXPECT_EQ(russian.asked, 1);
    EXPECT_EQ(restarts, 1);
    data.Restart();
    EXPECT_EQ(data.Config().ReadLanguage(-5), kRussian);
}

TEST_F(LanguageCommandTest, TheRestartTakesTheOpenDocumentsAlong)
{
    const wxString a = MakeFile("a.nc");
    const wxString b = MakeFile("b.nc");
    ASSERT_TRUE(frame->OpenFile(a, false));
    // A new document created between the two files has no path, so it is left out of the documents
    // to reopen.
    frame->NewFile(1, files.Path(), false);
    ASSERT_TRUE(frame->OpenFile(b, false));
    // New documents have no file to open again.
    EXPECT_EQ(frame->GetOpenDocumentPaths(), (std::vector<wxString>{a, b}));
}

TEST_F(LanguageCommandTest, CancelledSaveKeepsTheProgramRunningWithTheLanguageStored)
{
    data.Config().StoreLanguage(0);
    ASSERT_TRUE(frame->OpenFile(MakeFile("a.nc"), false));
    // The edit leaves a modified document, so the language change must ask about saving before it
    // restarts.
    EditorOf(1)->AppendText("M2\n");
    // Cancelling the save question stops the restart, but the new language stays stored and takes
    // effect at the next start.
    AnswerSaveQuestions(wxCANCEL);
    PromptAnswer russian(1);
    frame->ChangeLanguage();
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(data.Config().ReadLanguage(-5), kRussian);
    EXPECT_EQ(Pages(), 2u);

    // Cancelling the question itself changes nothing: no switch to English,
    // no restart.
    AnswerSaveQuestions(wxNO);
    {
        // Cancel in the language prompt keeps Russian. It is not read as a choice of English, so
        // nothing changes.
        PromptAnswer cancel(-1);
        frame->ChangeLanguage();
        EXPECT_EQ(cancel.asked, 1);
    }
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(data.Config().ReadLanguage(-5), kRussian);
    EXPECT_EQ(Pages(), 2u);

    // Choosing English is a change.
    PromptAnswer english(0);
    frame->ChangeLanguage();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(data.Config().ReadLanguage(-5), 0);
}

TEST_F(LanguageCommandTest, RestartAfterTheMainLoopIsRequestedThroughTheApplication)
{
    // The default request needs the program's own application object; under
    // the test application it only stores the folders pane.
    frame->SetRestartRequest(nullptr);
    data.Config().StoreLanguage(0);
    PromptAnswer russian(1);
    frame->ChangeLanguage();
    EXPECT_TRUE(wxTheApp->IsMainLoopRunning());
    data.Restart();
    bool visible = false;
    // The one thing that can be seen is the folders pane state, which was written to the
    // configuration and read back after the restart.
    ASSERT_TRUE(data.Config().Read("/DIRPANE/DirVisible", &visible));
    EXPECT_TRUE(visible);
}
