// Loading the preference files: built-in values, the default and user files,
// file types, themes and their failure messages.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "prefs/jsonslips.h"
#include "prefs/keywordsets.h"
#include "prefs_fixture.h"

namespace {

using Report = std::pair<wxString, wxString>;

// Searches by exact name. With no match it records a test failure and returns the first type, so
// callers still get a reference; this needs at least one file type.
const FileTypeInfo& TypeNamed(const Preferences& prefs, const char* name)
{
    for (const FileTypeInfo& t : prefs.FileTypes())
        if (t.name == name)
            return t;
    ADD_FAILURE() << "no file type " << name;
    return prefs.FileTypes().front();
}

// Gives null when the type has no style with that number. Callers that dereference the result
// straight away rely on the style existing.
const StyleInfo* StyleNumber(const FileTypeInfo& type, int number)
{
    for (const StyleInfo& s : type.styles)
        if (s.styleNumber == number)
            return &s;
    return nullptr;
}

} // namespace

using PreferencesTest = PrefsDirTest;

// With neither file there, loading returns false. The only report is that the default file could
// not be opened, and the missing user file adds none.
TEST_F(PreferencesTest, WithoutFilesEverythingKeepsItsBuiltInValue)
{
    EXPECT_FALSE(prefs.LoadPreferences());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0],
              Report("Can not open file " + PrefsPath("Default Preferences.json"), "Error opening file"));

    const CommonPrefs& c = prefs.Common();
    EXPECT_TRUE(c.syntax);
    EXPECT_TRUE(c.indent);
    EXPECT_TRUE(c.lineNumber);
    EXPECT_EQ(c.tabWidth, 4);
    EXPECT_FALSE(c.fold || c.wrapMode || c.displayEOL || c.indentGuide || c.longLineOn || c.whiteSpace ||
                 c.visibleHSB || c.enableLogExecution || c.readOnly || c.overType);
    EXPECT_TRUE(c.postprocessing.empty());
    // The shipped themes are there even without the file that lists them.
    ASSERT_EQ(prefs.Themes().size(), 2u);
    EXPECT_EQ(prefs.Themes()[0].id, "BLACK");
    EXPECT_EQ(prefs.Themes()[0].windowColours, "black_window_colors.json");
    EXPECT_EQ(prefs.Themes()[1].id, "WHITE");
    EXPECT_EQ(prefs.Themes()[1].styleFiles.at("GCODE"), "white_gcode.json");
    EXPECT_EQ(prefs.Postprocessing().description, "Default preprocessor");

    struct Expected {
        const char* name;
        const char* patterns;
        int kind, lexer;
        size_t styles;
    };
    // The built-in types are listed in their FileTypes order. FileTypeForKind must return the very
    // object at the same index, not a copy.
    const Expected expected[] = {
        {"ALL", "*.*", FILETYPE_ALL, 0, 1},
        {"GCODE", "*.ngc; *.nc; *.cnc", FILETYPE_GCODE, 200, 12},
        {"GCMC", "*.gcmc", FILETYPE_GCMC, 201, 11},
        {"JSON", "*.json", FILETYPE_JSON, 120, 14},
    };
    ASSERT_EQ(prefs.FileTypes().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        FileTypeInfo& t = prefs.FileTypeForKind(expected[i].kind);
        EXPECT_EQ(&t, &prefs.FileTypes()[i]);
        EXPECT_EQ(t.name, expected[i].name);
        EXPECT_EQ(t.extensions, expected[i].patterns);
        EXPECT_EQ(t.lexer, expected[i].lexer);
        // Styles are loaded lazily: before EnsureStylesLoaded a type has no style file and is not
        // loaded. Afterwards it holds its built-in style count, for example 12 for GCODE.
        EXPECT_TRUE(t.styleFile.empty());
        EXPECT_FALSE(t.loaded);
        prefs.EnsureStylesLoaded(t);
        EXPECT_TRUE(t.loaded);
        EXPECT_EQ(t.styles.size(), expected[i].styles) << t.name;
    }
    // FileTypeForName maps "a.ngc" to the GCODE type, whose style 3 has built-in colour, weight
    // and size.
    const FileTypeInfo& gcode = prefs.FileTypeForName("a.ngc");
    const StyleInfo* word = StyleNumber(gcode, 3);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->fclr, "#55aadd");
    EXPECT_TRUE(word->bold);
    EXPECT_EQ(word->fontsize, 10);
    // STREQ compares the keyword texts themselves, not the pointers.
    EXPECT_STREQ(StyleNumber(gcode, 9)->keywords, kGCodeFunctionKeywords);
    const FileTypeInfo& json = TypeNamed(prefs, "JSON");
    EXPECT_EQ(StyleNumber(json, 13)->bclr, "RED");
    EXPECT_STREQ(StyleNumber(json, 12)->keywords, kJsonKeywords);
    // Loading the styles of all four types adds no report to the one from the missing file.
    EXPECT_EQ(reporter.reports.size(), 1u);
}

// The user file's tabWidth 8 overrides the default file's 2. Keys it leaves out keep the default
// file's values. The key "postpocessing" sets postprocessing. Themes from both files are appended
// in file order, A then B, and they replace the two shipped themes.
TEST_F(PreferencesTest, UserFileOverridesTheDefaultFileKeyByKey)
{
    WriteDefault(R"({
        // comments are allowed
        "wrapMode": true, "lineNumber": false, "tabWidth": 2, "postpocessing": "mach.pp",
        "Default 8-bit encoding": "KOI8-R",
        "themes": [{"id": "A", "name": "First"}] /* block comment */
    })");
    WriteUser(R"({"tabWidth": 8, "themes": [{"id": "B", "name": "Second"}]})");

    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_EQ(prefs.Common().tabWidth, 8);
    EXPECT_TRUE(prefs.Common().wrapMode);
    EXPECT_FALSE(prefs.Common().lineNumber);
    EXPECT_EQ(prefs.Common().postprocessing, "mach.pp");
    EXPECT_EQ(prefs.Common().default8BitEncoding, "KOI8-R");
    ASSERT_EQ(prefs.Themes().size(), 2u);
    EXPECT_EQ(prefs.Themes()[0].id, "A");
    EXPECT_EQ(prefs.Themes()[1].id, "B");
}

TEST_F(PreferencesTest, MalformedDefaultFileAppliesNothingAndSkipsTheUserFile)
{
    WriteDefault("{\"wrapMode\": true,\n \"tabWidth\": 2 \"lineNumber\": false}");
    WriteUser(R"({"tabWidth": 8})");

    // A parse error in the default file makes loading return false. No value from it is applied,
    // not even wrapMode before the error. The user file is not read at all, so tabWidth stays at
    // the built-in 4 rather than 8.
    EXPECT_FALSE(prefs.LoadPreferences());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first, "Error parsing file " + PrefsPath("Default Preferences.json") +
                                             "\nparse error at line 2, column 27: syntax error while parsing object - "
                                             "unexpected string literal; expected '}'\n"
                                             " \"tabWidth\": 2 \"lineNumber\": false}\n"
                                             "                          ^\n");
    EXPECT_EQ(reporter.reports[0].second, "Error parsing file");
    EXPECT_FALSE(prefs.Common().wrapMode);
    EXPECT_EQ(prefs.Common().tabWidth, 4);
    // A broken default file loses no theme.
    ASSERT_EQ(prefs.Themes().size(), 2u);
    EXPECT_EQ(prefs.Themes()[1].name, "Light");
}

// Commas before a closing bracket and both comment styles are accepted. The ",]" inside the theme
// name is text and stays as it is. The default file's one theme replaces the shipped ones.
TEST_F(PreferencesTest, TrailingCommasAndCommentsAreAccepted)
{
    WriteDefault(R"({
        "tabWidth": 2, // two
        "themes": [{"id": "A", "name": "First, ]"},],
    })");
    WriteUser("{\"wrapMode\": true, /* last */\n}");
    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_EQ(prefs.Common().tabWidth, 2);
    EXPECT_TRUE(prefs.Common().wrapMode);
    ASSERT_EQ(prefs.Themes().size(), 1u);
    EXPECT_EQ(prefs.Themes()[0].name, "First, ]");

    // A missing comma in the user file: its file, line and column; the
    // default file's settings and themes stay.
    WriteUser("{\"wrapMode\": true\n  \"tabWidth\": 8}");
    EXPECT_TRUE(prefs.LoadPreferences());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_TRUE(reporter.reports[0].first.StartsWith("Error parsing file " + PrefsPath("User Preferences.json") +
                                                     "\nparse error at line 2, column 12"))
        << reporter.reports[0].first;
    EXPECT_EQ(prefs.Common().tabWidth, 2);
    EXPECT_FALSE(prefs.Common().wrapMode);
    ASSERT_EQ(prefs.Themes().size(), 1u);
}

// A comma is blanked when the next character, past blanks and comments, is a closing bracket. Each
// such comma becomes one space, so the text keeps its length and line breaks. In "[1,,]" only the
// second comma goes. An unclosed string leaves the rest unchanged.
TEST(BlankTrailingCommas, OnlyCommasBeforeAClosingBracketOutsideStringsAndComments)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"a": 1,})", R"({"a": 1 })"},
        {"[1, 2 ,\n ]", "[1, 2  \n ]"},
        {"[1, // c ,]\n /* , ] */ ]", "[1  // c ,]\n /* , ] */ ]"},
        {R"({"a,}": ",]", "b": "\",]"})", R"({"a,}": ",]", "b": "\",]"})"},
        {"[1,,]", "[1, ]"},
        {"{\"a\": 1, \"b\": 2}", "{\"a\": 1, \"b\": 2}"},
        {"[\"open, ]", "[\"open, ]"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        BlankTrailingCommas(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST_F(PreferencesTest, InterpreterKeys)
{
    WriteDefault(R"({"oWordControlFlow": false, "loopIterationLimit": 500, "lineLimit": 7000,
                     "gcmcOutputLimitMB": 0,
                     "subroutineFolders": ["/opt/subs", 7, "/home/u/\u00e9"]})");
    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_FALSE(prefs.Common().oWordControlFlow);
    EXPECT_EQ(prefs.Common().loopIterationLimit, 500);
    EXPECT_EQ(prefs.Common().lineLimit, 7000);
    EXPECT_EQ(prefs.Common().gcmcOutputLimitMB, 0);
    // Entries that are not strings are left out.
    EXPECT_EQ(prefs.Common().subroutineFolders,
              (std::vector<wxString>{"/opt/subs", wxString::FromUTF8("/home/u/\xc3\xa9")}));

    // A limit that is not above zero, or values of the wrong type, change nothing.
    WriteUser(R"({"loopIterationLimit": 0, "oWordControlFlow": 1, "subroutineFolders": "/x"})");
    EXPECT_TRUE(prefs.LoadPreferences());
    // Loading starts again from the built-in values, then the default file, then the user file.
    // Each refused user value therefore keeps what the default file gave: 500, false and its two
    // folders.
    EXPECT_EQ(prefs.Common().loopIterationLimit, 500);
    EXPECT_FALSE(prefs.Common().oWordControlFlow);
    EXPECT_EQ(prefs.Common().subroutineFolders.size(), 2u);
}

TEST_F(PreferencesTest, UserFileProblems)
{
    WriteDefault(R"({"tabWidth": 2})");
    // Missing: silent.
    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_TRUE(reporter.reports.empty());

    // Malformed: reported; the default file's settings stay.
    WriteUser("{\"tabWidth\": 8,,}");
    EXPECT_TRUE(prefs.LoadPreferences());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_TRUE(reporter.reports[0].first.StartsWith("Error parsing file " + PrefsPath("User Preferences.json") +
                                                     "\nparse error at line 1"));
    EXPECT_EQ(prefs.Common().tabWidth, 2);

    // The parser's quote of what it read (line breaks as <U+000A>, up to
    // the whole file) is not shown: the line and a caret are.
    reporter.reports.clear();
    // The error on "tru" is at column 9, its last character read. The line is quoted without its
    // "\r". The caret line copies the leading tab, so the caret lines up under the quoted text.
    WriteUser("{\"tabWidth\": 8,\n\t\"x\": tru\r\n}");
    EXPECT_TRUE(prefs.LoadPreferences());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first,
              "Error parsing file " + PrefsPath("User Preferences.json") +
                  "\nparse error at line 2, column 9: syntax error while parsing value - invalid literal\n"
                  "\t\"x\": tru\n"
                  "\t       ^\n");

    // Only blanks before the error, or a character JSON does not take as
    // a blank: the place is still on the line that holds it.
    const struct {
        const char* text;
        const char* place;
    } places[] = {
        {"\n\f//\n\n\nsse", "\nparse error at line 2, column 1: "},
        {"\n\n  ", "\nparse error at line 1, column 1: "},
        {"\n", "\nparse error at line 1, column 1: "},
    };
    for (const auto& p : places) {
        reporter.reports.clear();
        WriteUser(p.text);
        EXPECT_TRUE(prefs.LoadPreferences());
        ASSERT_EQ(reporter.reports.size(), 1u) << p.text;
        EXPECT_TRUE(
            reporter.reports[0].first.StartsWith("Error parsing file " + PrefsPath("User Preferences.json") + p.place))
            << reporter.reports[0].first;
    }

    // Not an object at all.
    reporter.reports.clear();
    // A bare number parses, but it is refused with its own message, which has no line, column or
    // caret.
    WriteUser("8");
    EXPECT_TRUE(prefs.LoadPreferences());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first, "Error parsing file " + PrefsPath("User Preferences.json") +
                                             "\na JSON object or array is expected at the top level\n");
}

// A value whose JSON type differs from the setting's is ignored, and the earlier value stays. The
// string "8", 0 for a flag, "true", null, 5 for a text and even 8.0 for a whole number all leave
// the built-in value. Values of the right type in the same file still apply.
TEST_F(PreferencesTest, ValuesOfAnotherTypeLeaveTheSetting)
{
    WriteDefault(R"({"tabWidth": "8", "lineNumber": 0, "wrapMode": "true", "syntax": null,
                     "postpocessing": 5, "indent": false, "displayEOL": true})");
    WriteUser(R"({"tabWidth": 8.0, "whiteSpace": true})");
    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_EQ(prefs.Common().tabWidth, 4);
    EXPECT_TRUE(prefs.Common().lineNumber);
    EXPECT_FALSE(prefs.Common().wrapMode);
    EXPECT_TRUE(prefs.Common().syntax);
    EXPECT_TRUE(prefs.Common().postprocessing.empty());
    EXPECT_FALSE(prefs.Common().indent);
    EXPECT_TRUE(prefs.Common().displayEOL);
    EXPECT_TRUE(prefs.Common().whiteSpace);

    // 4294967304 is 2^32 + 8. Cut down to 32 bits it would read as 8, so the value must be refused
    // rather than truncated.
    WriteUser(R"({"tabWidth": 4294967304})"); // does not fit an int
    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_EQ(prefs.Common().tabWidth, 4);
}

// Values the editor would pass on to the toolkit (where they fail an
// assertion) are refused with a message naming the file and the key.
TEST_F(PreferencesTest, ValuesOutOfRangeAreNamedAndTheDefaultStays)
{
    // Allowed ranges are tabWidth 1 to 64, rapidSpeed 1 to 1000000 and loopIterationLimit 1 to
    // 2147483647. Themes are counted from 1 in the message, so {} is theme 1 and {"name": "no id"}
    // is theme 2. Theme 3 ("K") is kept.
    WriteDefault(R"({"tabWidth": 2147483647, "rapidSpeed": 0, "loopIterationLimit": -1,
                     "themes": [{}, {"name": "no id"}, {"id": "K"}],
                     "files": [{"name": "GCODE", "syntax": "big.json"}]})");
    WritePrefsFile("big.json", R"({"fontsize": 100000, "styles": [{"nameid": 0, "fontsize": -3}]})");
    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_EQ(prefs.Common().tabWidth, 4);
    EXPECT_EQ(prefs.Common().rapidSpeed, 5000);
    EXPECT_EQ(prefs.Common().loopIterationLimit, 10000000);
    ASSERT_EQ(prefs.Themes().size(), 1u);
    EXPECT_EQ(prefs.Themes()[0].name, "K"); // no name: its id
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first,
              "Some values in " + PrefsPath("Default Preferences.json") +
                  " can not be used:\n"
                  "\"tabWidth\": 2147483647 is not between 1 and 64; 4 is used.\n"
                  "\"rapidSpeed\": 0 is not between 1 and 1000000; 5000 is used.\n"
                  "\"loopIterationLimit\": -1 is not between 1 and 2147483647; 10000000 is used.\n"
                  "\"themes\": theme 1 has no \"id\" and is left out.\n"
                  "\"themes\": theme 2 has no \"id\" and is left out.");

    // The report is cleared, so the next one can only come from loading GCODE's style file. That
    // file is read when FileTypeForName first asks for the type.
    reporter.reports.clear();
    const FileTypeInfo& gcode = prefs.FileTypeForName("a.ngc");
    EXPECT_EQ(StyleNumber(gcode, 0)->fontsize, 10);
    ASSERT_EQ(reporter.reports.size(), 1u);
    // The file-wide fontsize and a style's fontsize are both refused in one report. The style with
    // nameid 0 falls back to size 10.
    EXPECT_NE(reporter.reports[0].first.Find("\"fontsize\": 100000 is not between 1 and 200"), wxNOT_FOUND);
    EXPECT_NE(reporter.reports[0].first.Find("\"fontsize\": -3 is not between 1 and 200; 10 is used."), wxNOT_FOUND);
}

// 9u << 20 is 9437184 bytes of blanks, above the 8 MB limit. The user file is refused without
// being parsed, so the default file's tabWidth 2 stays.
TEST_F(PreferencesTest, AHugeFileIsRefusedUnread)
{
    WriteDefault(R"({"tabWidth": 2})");
    WriteUser("{\"tabWidth\": 8" + std::string(9u << 20, ' ') + "}");
    EXPECT_TRUE(prefs.LoadPreferences());
    EXPECT_EQ(prefs.Common().tabWidth, 2);
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first,
              "The file " + PrefsPath("User Preferences.json") + " is larger than 8 MB and is not read.");
}

// Names are matched by exact case, so "gcode" counts as unknown. Entries with unknown names update
// the ALL type, and the last one, NEW, leaves "*.new". An empty syntax or extensions text changes
// nothing. The entry that is not an object is skipped, and no type is added.
TEST_F(PreferencesTest, FilesEntriesUpdateExistingTypesOnly)
{
    WriteDefault(R"({"files": [
        {"name": "gcode", "extensions": "*.g"},
        {"name": "GCMC", "syntax": "gcmc style.json"},
        {"name": "GCMC", "syntax": "", "extensions": ""},
        {"name": "JSON", "syntax": "json style.json", "extensions": "*.json; *.geojson"},
        {"name": "NEW", "extensions": "*.new"},
        "not an object"
    ]})");
    EXPECT_TRUE(prefs.LoadPreferences());
    ASSERT_EQ(prefs.FileTypes().size(), 4u);
    EXPECT_EQ(TypeNamed(prefs, "ALL").extensions, "*.new"); // the last of the unknown names
    EXPECT_EQ(TypeNamed(prefs, "GCODE").extensions, "*.ngc; *.nc; *.cnc");
    EXPECT_EQ(TypeNamed(prefs, "GCMC").styleFile, "gcmc style.json");
    EXPECT_EQ(TypeNamed(prefs, "GCMC").extensions, "*.gcmc");
    EXPECT_EQ(TypeNamed(prefs, "JSON").styleFile, "json style.json");
    EXPECT_EQ(TypeNamed(prefs, "JSON").extensions, "*.json; *.geojson");
}

// With the language code "ru", "nameru" gives the theme's name. An empty "nameru" falls back to
// "name". The numeric id 5 becomes the text "5", and a numeric style file 7 becomes "7". An empty
// GCMC entry and the unknown key OTHER add no style file.
TEST_F(PreferencesTest, ThemesTakeTheNameOfTheInterfaceLanguage)
{
    paths.SetLanguageCode("ru");
    WriteDefault(R"({"themes": [
        {"id": "DARK", "name": "Dark", "nameru": "Тёмная", "window_colors": "dark colours.json",
         "GCODE": "dark gcode.json", "GCMC": "", "JSON": 7, "OTHER": "x.json"},
        {"id": 5, "name": "Plain", "nameru": ""}
    ]})");
    EXPECT_TRUE(prefs.LoadPreferences());
    ASSERT_EQ(prefs.Themes().size(), 2u);
    const ThemeInfo& dark = prefs.Themes()[0];
    EXPECT_EQ(dark.id, "DARK");
    EXPECT_EQ(dark.name, wxString::FromUTF8("Тёмная"));
    EXPECT_EQ(dark.windowColours, "dark colours.json");
    const std::map<wxString, wxString> styles = {{"GCODE", "dark gcode.json"}, {"JSON", "7"}};
    EXPECT_EQ(dark.styleFiles, styles);
    EXPECT_EQ(prefs.Themes()[1].id, "5");
    EXPECT_EQ(prefs.Themes()[1].name, "Plain");
    EXPECT_TRUE(prefs.Themes()[1].styleFiles.empty());
}

// Every theme with the id is applied in list order, so the second X's window colours win. Style
// files merge: GCODE comes from the first X and GCMC from the second. JSON keeps the file's own
// style. Window colours are not loaded until they are used.
TEST_F(PreferencesTest, SetThemeAppliesEveryThemeWithTheIdInOrder)
{
    WriteDefault(R"({
        "files": [{"name": "JSON", "syntax": "base json.json"}],
        "themes": [
            {"id": "X", "window_colors": "x1.json", "GCODE": "x1 gcode.json"},
            {"id": "Y", "window_colors": "y.json", "GCODE": "y gcode.json", "JSON": "y json.json"},
            {"id": "X", "window_colors": "x2.json", "GCMC": "x2 gcmc.json"}
        ]})");
    prefs.SetTheme("X");
    EXPECT_EQ(prefs.Colours().GetWindowColoursFile(), "x2.json");
    EXPECT_FALSE(prefs.Colours().IsLoaded());
    EXPECT_EQ(TypeNamed(prefs, "GCODE").styleFile, "x1 gcode.json");
    EXPECT_EQ(TypeNamed(prefs, "GCMC").styleFile, "x2 gcmc.json");
    EXPECT_EQ(TypeNamed(prefs, "JSON").styleFile, "base json.json");

    // Another theme: style files the previous one named do not linger.
    prefs.SetTheme("Y");
    EXPECT_EQ(prefs.Colours().GetWindowColoursFile(), "y.json");
    EXPECT_EQ(TypeNamed(prefs, "GCODE").styleFile, "y gcode.json");
    EXPECT_TRUE(TypeNamed(prefs, "GCMC").styleFile.empty());
    EXPECT_EQ(TypeNamed(prefs, "JSON").styleFile, "y json.json");

    // An id no theme has: built-in colours and the files' styles.
    prefs.SetTheme("NONE");
    EXPECT_TRUE(prefs.Colours().GetWindowColoursFile().empty());
    EXPECT_TRUE(TypeNamed(prefs, "GCODE").styleFile.empty());
    // An unknown theme id is not reported.
    EXPECT_TRUE(reporter.reports.empty());
}

// The second load starts from the built-in values, so the dropped wrapMode goes back to false. The
// postprocessing loaded flag is cleared too.
TEST_F(PreferencesTest, ReloadStartsFromTheBuiltInValues)
{
    WriteDefault(R"({"tabWidth": 2})");
    WriteUser(R"({"wrapMode": true})");
    ASSERT_TRUE(prefs.LoadPreferences());
    FileTypeInfo* gcode = &prefs.FileTypeForName("a.ngc");
    prefs.Postprocessing().loaded = true;
    EXPECT_TRUE(prefs.Common().wrapMode);

    WriteUser("{}");
    ASSERT_TRUE(prefs.LoadPreferences());
    EXPECT_FALSE(prefs.Common().wrapMode);
    EXPECT_EQ(prefs.Common().tabWidth, 2);
    EXPECT_FALSE(prefs.Postprocessing().loaded);
    // An editor's file type stays where it was, to be loaded again.
    EXPECT_EQ(&prefs.FileTypeForKind(FILETYPE_GCODE), gcode);
    EXPECT_FALSE(gcode->loaded);
    // The styles are emptied and the type is marked not loaded, so the next use reads them again.
    EXPECT_TRUE(gcode->styles.empty());
}

// As long as only the file written by WriteUser exists, its tabWidth 8 applies. Once a file exists
// under root/config/Brelvo, UserPreferencesPath picks it, and its 6 wins.
TEST_F(PreferencesTest, UserFileOfThePerUserConfigurationDirectoryComesFirst)
{
    WriteDefault("{}");
    WriteUser(R"({"tabWidth": 8})");
    ASSERT_TRUE(prefs.LoadPreferences());
    EXPECT_EQ(prefs.Common().tabWidth, 8);

    WriteFile(root / "config/Brelvo/User Preferences.json", R"({"tabWidth": 6})");
    EXPECT_EQ(prefs.UserPreferencesPath(), root / "config/Brelvo/User Preferences.json");
    ASSERT_TRUE(prefs.LoadPreferences());
    EXPECT_EQ(prefs.Common().tabWidth, 6);
}

// EnsureUserConfigPreferencesFile gives the path, making the folder and the template file when
// they are missing. The template changes nothing, so tabWidth 2 and the single theme still come
// from the default file.
TEST_F(PreferencesTest, TheUsersOwnFileIsMadeFromATemplateOnceAndThenRead)
{
    WriteDefault(R"({"tabWidth": 2, "themes": [{"id": "A", "name": "First"}]})");
    const wxString path = root / "config/Brelvo/User Preferences.json";
    EXPECT_EQ(Preferences::UserConfigPreferencesPath(), path);
    ASSERT_FALSE(wxFileExists(path));

    // The folder is made too; the template changes nothing.
    EXPECT_EQ(Preferences::EnsureUserConfigPreferencesFile(), path);
    ASSERT_TRUE(wxFileExists(path));
    ASSERT_TRUE(prefs.LoadPreferences());
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_EQ(prefs.UserPreferencesPath(), path);
    EXPECT_EQ(prefs.Common().tabWidth, 2);
    ASSERT_EQ(prefs.Themes().size(), 1u);

    // An existing file is kept as it is.
    WriteFile(path, R"({"tabWidth": 6,})");
    // A second call does not overwrite the file. Its trailing comma is accepted, so its 6 applies.
    EXPECT_EQ(Preferences::EnsureUserConfigPreferencesFile(), path);
    ASSERT_TRUE(prefs.LoadPreferences());
    EXPECT_EQ(prefs.Common().tabWidth, 6);

    // A folder that cannot be made: no path.
    WriteFile(root / "blocked", "");
    ScopedEnv xdg("XDG_CONFIG_HOME", root / "blocked");
    EXPECT_EQ(Preferences::EnsureUserConfigPreferencesFile(), "");
}

TEST_F(PreferencesTest, FileTypeForName)
{
    // Patterns are split at ';', and blanks around each one are ignored. A pattern may be a whole
    // name, such as "makefile", or "name.*", which also matches a name with no extension.
    WriteDefault(R"({"files": [{"name": "JSON", "extensions": "*.json; settings.* ;makefile;*.TAP"}]})");
    ASSERT_TRUE(prefs.LoadPreferences());
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"PART.NGC", "GCODE"},        {"/home/u/jobs/part.nc", "GCODE"}, {"x.cnc", "GCODE"},
        {"a.gcmc", "GCMC"},           {"dir.d/config.JSON", "JSON"},     {"settings.ini", "JSON"}, // "name.*"
        {"Settings", "JSON"},   // no extension at all
        {"Makefile", "JSON"},   // the whole name
        {"notes.txt", "GCODE"}, // no match: the first G-code type
        {"readme", "GCODE"},    // "*.*" names no file
        {"cut.tap", "GCODE"},   // patterns are compared as written
        {"archive.tar.gcmc", "GCMC"},
    };
    for (const auto& c : cases) {
        const FileTypeInfo& type = prefs.FileTypeForName(c.file);
        EXPECT_EQ(type.name, c.type) << c.file;
        // Finding a type by file name also loads its styles.
        EXPECT_TRUE(type.loaded) << c.file;
    }
    EXPECT_EQ(prefs.FileTypeForKind(FILETYPE_GCMC).name, "GCMC");
    // Kind 42 matches no built-in kind, and the JSON type is returned.
    EXPECT_EQ(prefs.FileTypeForKind(42).name, "JSON");
}

TEST_F(PreferencesTest, FileDialogFilters)
{
    // The result is ignored: without files the built-in types are used.
    prefs.LoadPreferences();
    // Each filter reads "NAME Files (patterns)|patterns". The open filter joins them with '|' in
    // FileTypes order, so a kind's index is its position, here 1 for GCODE and 3 for JSON. An
    // unknown kind gives index 0, the ALL filter.
    EXPECT_EQ(prefs.FileDialogFilter(prefs.FileTypes()[0]), "ALL Files (*.*)|*.*");
    EXPECT_EQ(prefs.OpenDialogFilters(), "ALL Files (*.*)|*.*|GCODE Files (*.ngc; *.nc; *.cnc)|*.ngc; *.nc; *.cnc|"
                                         "GCMC Files (*.gcmc)|*.gcmc|JSON Files (*.json)|*.json");
    EXPECT_EQ(prefs.OpenDialogFilterIndex(FILETYPE_GCODE), 1);
    EXPECT_EQ(prefs.OpenDialogFilterIndex(FILETYPE_JSON), 3);
    EXPECT_EQ(prefs.OpenDialogFilterIndex(42), 0);
}
