// The theme colour table: built-in values, window-colours files, lazy building.
#include <gtest/gtest.h>

#include "prefs/themecolours.h"
#include "prefs_fixture.h"

namespace {

// Sets only the three colour channels; every other field keeps the value Rgba's default
// constructor gives it.
Rgba Rgb(int r, int g, int b)
{
    Rgba c;
    c.r = std::uint8_t(r);
    c.g = std::uint8_t(g);
    c.b = std::uint8_t(b);
    return c;
}

class ThemeColoursTest : public PrefsDirTest {
protected:
    // The base class is built before this member, so the reference points at the table that prefs
    // already owns and every test changes that one.
    ThemeColours& colours = prefs.Colours();
};

} // namespace

TEST_F(ThemeColoursTest, BuiltInTableIsTheDarkScheme)
{
    const struct {
        int index;
        const char* key;
        Rgba colour;
    } spots[] = {
        {0, "frame", Rgb(61, 61, 61)},           {1, "window", Rgb(17, 17, 17)},
        {3, "window_txt", Rgb(238, 238, 238)},   {24, "control_active_text_hover", Rgb(0, 0, 0)},
        {28, "scrollbar_tubm", Rgb(77, 77, 77)}, {40, "msg_log_error", Rgb(238, 102, 119)},
        {49, "view3d_zaxis", Rgb(0, 0, 255)},
    };
    for (const auto& s : spots) {
        EXPECT_STREQ(ThemeColours::KeyOf(s.index), s.key);
        EXPECT_EQ(ThemeColours::IndexOf(s.key), s.index);
        const ThemeColourEntry& c = colours.Colour(s.key);
        EXPECT_TRUE(c.valid);
        EXPECT_EQ(c.rgba, s.colour) << s.key;
        EXPECT_EQ(c.text, ColourToText(s.colour));
    }
    // An unknown key gives -1, and every index round-trips through its key.
    EXPECT_EQ(ThemeColours::IndexOf("no such key"), -1);
    for (int i = 0; i < ThemeColours::COUNT; ++i)
        EXPECT_EQ(ThemeColours::IndexOf(ThemeColours::KeyOf(i)), i);
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(ThemeColoursTest, FileChangesOnlyTheStringsItGives)
{
    // Only window_3dview, frame and ctrl are known keys with string values; window holds a number,
    // border an array and not_a_key matches no entry, so none of those three changes anything.
    WritePrefsFile("colours.json", R"({
        "window_3dview": "#102030",
        "window": 5,
        "frame": "red",
        "ctrl": "#12345g",
        "border": ["#000000"],
        "not_a_key": "#000000"
    })");
    colours.SetWindowColoursFile("colours.json");
    // Setting the file only records its name; the table is built by the first Colour call, as
    // IsLoaded shows by turning true.
    EXPECT_FALSE(colours.IsLoaded());
    EXPECT_EQ(colours.Colour("window_3dview").rgba, Rgb(16, 32, 48));
    EXPECT_TRUE(colours.IsLoaded());
    // A colour name such as red is accepted, and the entry keeps the text as written.
    EXPECT_EQ(colours.Colour("frame").rgba, Rgb(255, 0, 0));
    EXPECT_EQ(colours.Colour("frame").text, "red");
    // A string that is no colour leaves the entry without a valid colour.
    EXPECT_FALSE(colours.Colour("ctrl").valid);
    EXPECT_EQ(colours.Colour("ctrl").text, "#12345g");

    // Index 0 is frame; 6 and 14 are the other two keys the file set, and every remaining entry
    // must still equal its DefaultColour.
    const int changed[] = {0, 6, 14};
    for (int i = 0; i < ThemeColours::COUNT; ++i) {
        if (std::find(std::begin(changed), std::end(changed), i) != std::end(changed))
            continue;
        EXPECT_TRUE(colours.Colour(i).valid) << ThemeColours::KeyOf(i);
        EXPECT_EQ(colours.Colour(i).rgba, ThemeColours::DefaultColour(i)) << ThemeColours::KeyOf(i);
    }
    // Ignored members and unparsable colours produce no message.
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(ThemeColoursTest, TableIsRebuiltOnlyAfterATheme)
{
    WritePrefsFile("colours.json", R"({"window": "#010101"})");
    colours.SetWindowColoursFile("colours.json");
    EXPECT_EQ(colours.Colour("window").rgba, Rgb(1, 1, 1));
    WritePrefsFile("colours.json", R"({"window": "#020202"})");
    // Rewriting the file alone changes nothing: the built table is kept until SetWindowColoursFile
    // is called again, even with the same name.
    EXPECT_EQ(colours.Colour("window").rgba, Rgb(1, 1, 1));
    colours.SetWindowColoursFile("colours.json");
    EXPECT_EQ(colours.Colour("window").rgba, Rgb(2, 2, 2));
    // An empty name drops the file and brings back the built-in window colour 17,17,17.
    colours.SetWindowColoursFile("");
    EXPECT_EQ(colours.Colour("window").rgba, Rgb(17, 17, 17));
}

TEST_F(ThemeColoursTest, MissingOrMalformedFileGivesTheBuiltInColoursAndOneMessage)
{
    colours.SetWindowColoursFile("missing.json");
    // A missing file leaves every entry at its built-in colour.
    EXPECT_EQ(colours.Colour("window").rgba, Rgb(17, 17, 17));
    EXPECT_EQ(colours.Colour("window_txt").rgba, Rgb(238, 238, 238));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first, "Can not open file " + PrefsPath("missing.json"));
    EXPECT_EQ(reporter.reports[0].second, "Error opening file");

    reporter.reports.clear();
    // The comma between the two members is missing, so nothing from the file is applied, not even
    // the valid first member.
    WritePrefsFile("bad.json", "{\"window\": \"#010101\"\n\"frame\": \"#020202\"}");
    colours.SetWindowColoursFile("bad.json");
    EXPECT_EQ(colours.Colour("window").rgba, Rgb(17, 17, 17));
    EXPECT_EQ(colours.Colour("frame").rgba, Rgb(61, 61, 61));
    ASSERT_EQ(reporter.reports.size(), 1u);
    // The message carries the parser's line and column, its explanation, the offending line and a
    // caret line under the failing position.
    EXPECT_EQ(reporter.reports[0].first, "Error parsing file " + PrefsPath("bad.json") +
                                             "\nparse error at line 2, column 7: syntax error while parsing object - "
                                             "unexpected string literal; expected '}'\n"
                                             "\"frame\": \"#020202\"}\n"
                                             "      ^\n");
    EXPECT_EQ(reporter.reports[0].second, "Error parsing file");
}
