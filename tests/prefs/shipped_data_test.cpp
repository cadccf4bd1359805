// The preference files that come with the program: they load through the
// program's own reader without a message, and both themes are legible.
#include <cmath>

#include <gtest/gtest.h>
#include <wx/dir.h>

#include "prefs/jsonfilereader.h"
#include "prefs_fixture.h"

namespace {

// The macro must expand to a string naming the data folder; AppPaths gets it for both base paths,
// so the shipped files are read where they lie.
const wxString kDataDir = BRELVO_SOURCE_DATA_DIR;

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const Rgba& c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        // Linearises one sRGB channel to 0..1: 0 gives 0, 255 gives 1, and values up to 10
        // (0.03928 of full scale) take the linear segment instead of the power curve.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Rgba& a, const Rgba& b)
{
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb)
        std::swap(la, lb);
    // The lighter luminance always goes on top, with 0.05 added to each: white on black gives 1.05
    // / 0.05 = 21, the highest ratio; the checks below ask for at least 4.5.
    return (la + 0.05) / (lb + 0.05);
}

Rgba Parsed(const wxString& text)
{
    const auto c = ParseColourText(text);
    // EXPECT rather than ASSERT, so a bad colour is reported and the test goes on with a default
    // Rgba instead of stopping.
    EXPECT_TRUE(c.has_value()) << "not a colour: " << text.utf8_str();
    return c.value_or(Rgba());
}

class ShippedDataTest : public testing::TestWithParam<const char*> {
protected:
    ShippedDataTest() : configHome("XDG_CONFIG_HOME", temp / "config") {}

    TempDir temp; // keeps the user's own "User Preferences.json" out
    ScopedEnv configHome;
    // Unlike PrefsDirTest, no folder is created here; both base paths read the shipped data
    // directly.
    AppPaths paths{kDataDir, kDataDir, wxString()};
    RecordingReporter reporter;
    // Declared last so paths and reporter are already built when Preferences is constructed from
    // them.
    Preferences prefs{paths, reporter};
};

} // namespace

TEST(ShippedData, EveryJsonFileLoadsWithoutAMessage)
{
    const wxString dir = kDataDir + "/preferences";
    wxArrayString files;
    // Only the top level of the preferences folder is scanned, and at least 11 files are required
    // so that an empty or moved folder cannot pass with nothing checked.
    wxDir::GetAllFiles(dir, &files, "*.json", wxDIR_FILES);
    EXPECT_GE(files.size(), 11u);
    for (const wxString& file : files) {
        // A fresh reporter for each file ties every message to the file that produced it.
        RecordingReporter reporter;
        EXPECT_TRUE(ReadJsonFile(file, reporter).has_value()) << file.utf8_str();
        for (const auto& r : reporter.reports)
            ADD_FAILURE() << r.first.utf8_str();
    }
}

TEST_P(ShippedDataTest, ThemeLoadsCompletelyAndIsLegible)
{
    const wxString id = GetParam();
    prefs.SetTheme(id);
    // The theme list comes from the shipped data, so exactly two themes must be found.
    ASSERT_EQ(prefs.Themes().size(), 2u);
    EXPECT_FALSE(prefs.Colours().GetWindowColoursFile().empty());

    ThemeColours& colours = prefs.Colours();
    // Every index of the colour table must hold a parsed colour once the theme's window-colours
    // file is applied; the key names any failing entry.
    for (int i = 0; i < ThemeColours::COUNT; ++i)
        EXPECT_TRUE(colours.Colour(i).valid) << ThemeColours::KeyOf(i);
    auto colour = [&](const char* key) { return colours.Colour(key).rgba; };
    const Rgba window = colour("window");

    const struct {
        const char* text;
        const char* background;
    } pairs[] = {
        {"window_txt", "window"},   {"linenumber_txt", "linenumber"},    {"msg_log_error", "window"},
        {"msg_log_info", "window"}, {"msg_log_warning", "window"},       {"calltip_txt", "calltip"},
        {"ctrl_text", "ctrl"},      {"ctrl_active_text", "ctrl_active"}, {"highlight_txt", "highlight"},
    };
    // Each text colour is measured against the background it is drawn on, at the 4.5:1 ratio.
    for (const auto& p : pairs)
        EXPECT_GE(Contrast(colour(p.text), colour(p.background)), 4.5) << p.text << " on " << p.background;

    for (const FileTypeInfo& listed : prefs.FileTypes()) {
        // FileTypes hands out const entries, so the entry of the same kind is fetched as a mutable
        // reference for EnsureStylesLoaded to fill before its styles are read.
        FileTypeInfo& type = prefs.FileTypeForKind(listed.kind);
        prefs.EnsureStylesLoaded(type);
        // A theme's style files start with the lowercase theme id and an underscore, for example
        // black_ for BLACK.
        EXPECT_TRUE(type.styleFile.StartsWith(id.Lower() + "_")) << type.name;
        for (const StyleInfo& style : type.styles) {
            // An empty background means the style is drawn on the window colour, so that becomes
            // the contrast base.
            const Rgba back = style.bclr.empty() ? window : Parsed(style.bclr);
            EXPECT_GE(Contrast(Parsed(style.fclr), back), 4.5) << type.name << " style " << style.styleNumber;
            EXPECT_EQ(style.fontname, "Monospace");
        }
    }
    // Messages are checked only at the end, so every failing colour and style above is listed
    // before them.
    for (const auto& r : reporter.reports)
        ADD_FAILURE() << r.first.utf8_str();
}

// Runs the parameterised test once for each shipped theme id.
INSTANTIATE_TEST_SUITE_P(Themes, ShippedDataTest, testing::Values("BLACK", "WHITE"));

TEST(ShippedData, DefaultFileSetsEveryCommonKeyToItsBuiltInValue)
{
    TempDir temp;
    ScopedEnv configHome("XDG_CONFIG_HOME", temp / "config");
    AppPaths paths(kDataDir, kDataDir, wxString());
    RecordingReporter reporter;
    Preferences prefs(paths, reporter);
    // ASSERT, because without a loaded file the comparisons below would only compare the built-in
    // values with themselves.
    ASSERT_TRUE(prefs.LoadPreferences());
    const std::string text = ReadFile(paths.GetPreferencesPath("Default Preferences.json"));
    // A plain text search for each key in quotes followed by a colon shows that the default file
    // sets it explicitly; the JSON is not parsed here.
    for (const char* key : {"syntax",
                            "fold",
                            "indent",
                            "wrapMode",
                            "displayEOL",
                            "indentGuide",
                            "lineNumber",
                            "longLineOn",
                            "whiteSpace",
                            "visibleHSB",
                            "enableLogExecution",
                            "tabWidth",
                            "postpocessing",
                            "oWordControlFlow",
                            "subroutineFolders",
                            "loopIterationLimit",
                            "Default 8-bit encoding",
                            "checkRapidBelowSafeHeight",
                            "checkSpindle",
                            "checkMachineTravel",
                            "checkProgramEnd",
                            "safeHeight",
                            "travelXMin",
                            "travelXMax",
                            "travelYMin",
                            "travelYMax",
                            "travelZMin",
                            "travelZMax"})
        EXPECT_NE(text.find(std::string("\"") + key + "\":"), std::string::npos) << key;
    const CommonPrefs builtIn;
    const CommonPrefs& c = prefs.Common();
    EXPECT_EQ(c.tabWidth, builtIn.tabWidth);
    EXPECT_EQ(c.lineNumber, builtIn.lineNumber);
    EXPECT_EQ(c.syntax, builtIn.syntax);
    EXPECT_EQ(c.indent, builtIn.indent);
    EXPECT_EQ(c.wrapMode, builtIn.wrapMode);
    EXPECT_EQ(c.oWordControlFlow, builtIn.oWordControlFlow);
    EXPECT_EQ(c.loopIterationLimit, builtIn.loopIterationLimit);
    EXPECT_EQ(c.subroutineFolders, builtIn.subroutineFolders);
    EXPECT_EQ(c.checkRapidBelowSafeHeight, builtIn.checkRapidBelowSafeHeight);
    EXPECT_EQ(c.checkSpindle, builtIn.checkSpindle);
    EXPECT_EQ(c.checkMachineTravel, builtIn.checkMachineTravel);
    EXPECT_EQ(c.checkProgramEnd, builtIn.checkProgramEnd);
    EXPECT_EQ(c.safeHeight, builtIn.safeHeight);
    // The default file leaves every travel limit, minimum and maximum, at zero on all three axes.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FALSE(c.travelMin[axis] || c.travelMax[axis]) << axis;
    ASSERT_EQ(prefs.Themes().size(), 2u);
    EXPECT_EQ(prefs.Themes()[0].id, "BLACK");
    EXPECT_EQ(prefs.Themes()[1].id, "WHITE");
    EXPECT_TRUE(reporter.reports.empty());
}
