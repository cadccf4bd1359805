// The main window's remembered place and size, and where a first start or a
// changed screen puts it.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "prefs/windowgeometry.h"

// Found by argument lookup, as the geometry types are global.
static bool operator==(const WindowGeometry& a, const WindowGeometry& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.maximised == b.maximised;
}

static void PrintTo(const WindowGeometry& g, std::ostream* out)
{
    *out << g.x << "," << g.y << " " << g.width << "x" << g.height << (g.maximised ? " max" : "");
}

TEST(WindowGeometry, StoredAndReadBackUnlessItIsNoRealSize)
{
    wxStringInputStream empty(wxString{});
    wxFileConfig config(empty);
    EXPECT_FALSE(ReadWindowGeometry(config).has_value());

    const WindowGeometry stored{-20, 35, 1600, 900, true};
    config.SetPath("/elsewhere");
    WriteWindowGeometry(config, stored);
    EXPECT_EQ(config.GetPath(), "/elsewhere");
    const auto read = ReadWindowGeometry(config);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, stored);

    for (const auto& [width, height] : std::vector<std::pair<long, long>>{{0, 600}, {800, 12}, {-800, 600}}) {
        config.Write("/QUORVEL/Window/Width", width);
        config.Write("/QUORVEL/Window/Height", height);
        EXPECT_FALSE(ReadWindowGeometry(config).has_value()) << width << "x" << height;
    }
}

TEST(WindowGeometry, FirstStartTakesMostOfTheScreen)
{
    EXPECT_EQ(FirstStartGeometry({0, 0, 1280, 800}), (WindowGeometry{64, 40, 1152, 720, false}));
    EXPECT_EQ(FirstStartGeometry({1920, 30, 1000, 500}), (WindowGeometry{1970, 55, 900, 450, false}));
}

TEST(WindowGeometry, ARememberedPlaceIsKeptOnTheScreen)
{
    const ScreenArea screen{0, 0, 1280, 800};
    const struct {
        WindowGeometry stored;
        WindowGeometry placed;
    } cases[] = {
        {{100, 50, 900, 600, false}, {100, 50, 900, 600, false}},  // fits: as it was
        {{2500, 900, 900, 600, true}, {380, 200, 900, 600, true}}, // a screen that is gone
        {{-300, -10, 900, 600, false}, {0, 0, 900, 600, false}},
        {{10, 10, 3000, 2000, false}, {0, 0, 1280, 800, false}}, // bigger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitOnScreen(c.stored, screen), c.placed);
    // No screen known: unchanged.
    EXPECT_EQ(FitOnScreen({5, 6, 700, 500, false}, {}), (WindowGeometry{5, 6, 700, 500, false}));
}
