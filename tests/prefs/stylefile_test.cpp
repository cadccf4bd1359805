// Style files: the file defaults, per-style attributes and failures.
#include <gtest/gtest.h>

#include "prefs/keywordsets.h"
#include "prefs_fixture.h"

namespace {

// Looks a style up by its number, not its position; a missing number fails the test and the first
// style is returned so the caller can go on.
const StyleInfo& StyleNumber(const FileTypeInfo& type, int number)
{
    for (const StyleInfo& s : type.styles)
        if (s.styleNumber == number)
            return s;
    ADD_FAILURE() << "no style " << number;
    return type.styles.front();
}

class StyleFileTest : public PrefsDirTest {
protected:
    // Every test starts from a default file listing one file type whose styles come from gcode
    // style.json; each test writes that file or leaves it out.
    StyleFileTest() { WriteDefault(R"({"files": [{"name": "GCODE", "syntax": "gcode style.json"}]})"); }

    const FileTypeInfo& LoadGCode()
    {
        EXPECT_TRUE(prefs.LoadPreferences());
        // A .ngc name resolves to this type, and the lookup loads its style file, which is why
        // reports are checked after this call.
        return prefs.FileTypeForName("part.ngc");
    }
};

} // namespace

TEST_F(StyleFileTest, ListedStylesTakeTheFileDefaultsForAttributesTheyLack)
{
    WritePrefsFile("gcode style.json", R"({
        "fontsize": 12, "fontname": "Mono", "fclr": "#010203", "bclr": "#040506",
        "italic": true, "bold": true,
        "styles": [
            {"nameid": 3, "fclr": "#AABBCC"},
            {"nameid": 40, "fclr": "#000000"},
            {"nameid": 5, "fontsize": "big", "bold": false, "bclr": ""},
            {"fclr": "#000000"},
            {"nameid": 9}
        ]})");
    const FileTypeInfo& gcode = LoadGCode();
    EXPECT_TRUE(reporter.reports.empty());
    // Twelve is the built-in style count: listed numbers only overwrite existing styles, so the
    // nameid 40 entry and the entry without a nameid add none.
    ASSERT_EQ(gcode.styles.size(), 12u); // style 40 was not added

    const StyleInfo& s3 = StyleNumber(gcode, 3);
    EXPECT_EQ(s3.fclr, "#AABBCC");
    EXPECT_EQ(s3.bclr, "#040506");
    EXPECT_EQ(s3.fontname, "Mono");
    EXPECT_EQ(s3.fontsize, 12);
    EXPECT_TRUE(s3.italic);
    EXPECT_TRUE(s3.bold);

    // Style 5 sets an empty background and bold false explicitly; its fontsize "big" is not a
    // number, so 12 comes from the file default.
    const StyleInfo& s5 = StyleNumber(gcode, 5);
    EXPECT_EQ(s5.fclr, "#010203");
    EXPECT_EQ(s5.bclr, "");
    EXPECT_EQ(s5.fontsize, 12);
    EXPECT_FALSE(s5.bold);

    // The keyword list stays with its style.
    EXPECT_STREQ(StyleNumber(gcode, 9).keywords, kGCodeFunctionKeywords);
    // Style 9 lists only its number, so it takes every file default, foreground included.
    EXPECT_EQ(StyleNumber(gcode, 9).fclr, "#010203");
    // Styles the file does not list keep their built-in values.
    EXPECT_EQ(StyleNumber(gcode, 0).fclr, "#999999");
    EXPECT_EQ(StyleNumber(gcode, 0).fontsize, 10);
    EXPECT_FALSE(StyleNumber(gcode, 0).italic);
}

TEST_F(StyleFileTest, WithoutFileDefaultsAListedStyleTakesTheReadersDefaults)
{
    WritePrefsFile("gcode style.json", R"({"styles": [{"nameid": 3, "fclr": "#123456"}]})");
    const StyleInfo& s3 = StyleNumber(LoadGCode(), 3);
    EXPECT_EQ(s3.fclr, "#123456");
    EXPECT_EQ(s3.bclr, "");
    EXPECT_FALSE(s3.bold); // bold built in, not bold by the file's default
    EXPECT_EQ(s3.fontsize, 10);

    WritePrefsFile("gcode style.json", R"({"styles": [{"nameid": 4}]})");
    // Without a file-level fclr, the reader's own default colour name is used rather than the
    // built-in style colour.
    EXPECT_EQ(StyleNumber(LoadGCode(), 4).fclr, "BLACK");
}

TEST_F(StyleFileTest, MissingOrMalformedFileKeepsTheBuiltInStyles)
{
    const FileTypeInfo& missing = LoadGCode();
    ASSERT_EQ(reporter.reports.size(), 1u);
    // A missing file gives exactly one open message with the full path, and the type still counts
    // as loaded, so it is not retried.
    EXPECT_EQ(reporter.reports[0].first, "Can not open file " + PrefsPath("gcode style.json"));
    EXPECT_EQ(reporter.reports[0].second, "Error opening file");
    EXPECT_TRUE(missing.loaded);
    EXPECT_EQ(StyleNumber(missing, 3).fclr, "#55aadd");
    prefs.FileTypeForName("other.ngc"); // loaded once: no second message
    EXPECT_EQ(reporter.reports.size(), 1u);

    reporter.reports.clear();
    // The closing brace is missing, so only the message prefix is compared; the column and parser
    // detail follow it.
    WritePrefsFile("gcode style.json", R"({"styles": [{"nameid": 3, "fclr": "#123456"])");
    const FileTypeInfo& malformed = LoadGCode();
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_TRUE(reporter.reports[0].first.StartsWith("Error parsing file " + PrefsPath("gcode style.json") +
                                                     "\nparse error at line 1, column"));
    EXPECT_EQ(reporter.reports[0].second, "Error parsing file");
    // A parse failure keeps the built-in colours just as a missing file does.
    EXPECT_EQ(StyleNumber(malformed, 3).fclr, "#55aadd");
}
