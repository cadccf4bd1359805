// The tips shown while a code is typed.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "codedesc/typingtip.h"

namespace {

const std::map<int, std::string> kTemplates = {
    {10, "Linear move at the feed rate F=%f.|Target: X=%x Y=%y Z=%z."},
    {170, "Select the XY plane."},
    {382, "Probe toward the work, stop on contact.|Target: Z=%z, feed F=%f."},
    {830, "Canned cycle: peck drilling, retracting to R after every peck.|Bottom Z=%z, peck depth Q=%q."},
    {1003, "Spindle on, clockwise, speed S=%s."},
    {1030, "Program end."},
};

} // namespace

TEST(TypingTip, GCodeAfterACodeAndABlank)
{
    const std::string dots = "\xE2\x80\xA6";
    struct Case {
        const char* typed;
        std::string tip; // empty: none
    };
    const Case cases[] = {
        {"G83 ", "G83: Canned cycle: peck drilling, retracting to R after every peck.\nBottom Z=" + dots +
                     ", peck depth Q=" + dots + "."},
        {"N10 g1\t",
         "G1: Linear move at the feed rate F=" + dots + ".\nTarget: X=" + dots + " Y=" + dots + " Z=" + dots + "."},
        {"G38.2  ", "G38.2: Probe toward the work, stop on contact.\nTarget: Z=" + dots + ", feed F=" + dots + "."},
        {"G0 X1 M3 ", "M3: Spindle on, clockwise, speed S=" + dots + "."},
        {"G17 ", ""},   // a code that takes no words
        {"M30 ", ""},   // no description
        {"G83", ""},    // no blank yet
        {"G83 X", ""},  // the blank is not the last thing typed
        {"(G83 ", ""},  // in a comment
        {"; G83 ", ""}, // in a comment to the end of the line
        {"(note) G83 ", "G83: Canned cycle: peck drilling, retracting to R after every peck.\nBottom Z=" + dots +
                            ", peck depth Q=" + dots + "."},
        {"#1=83 ", ""},      // a number that is no code
        {"(msg) msg1 ", ""}, // a letter that ends a name
        {"M3.5 ", ""},       // an M code has no decimals
        {" ", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GCodeTypingTip(kTemplates, c.typed), c.tip) << '"' << c.typed << '"';
}

TEST(TypingTip, GcmcAfterANameAndAnOpeningBracket)
{
    const std::map<std::string, std::string> descriptions = {
        {"arc_cw", "arc_cw(endpoint, radius [, turns])\nClockwise arc."},
        {"move", "move(position)"},
    };
    EXPECT_EQ(GcmcTypingTip(descriptions, "  arc_cw("), "arc_cw: arc_cw(endpoint, radius [, turns])\nClockwise arc.");
    EXPECT_EQ(GcmcTypingTip(descriptions, "x = move ("), "move: move(position)");
    EXPECT_EQ(GcmcTypingTip(descriptions, "arc_ccw("), "");
    EXPECT_EQ(GcmcTypingTip(descriptions, "move"), "");
    EXPECT_EQ(GcmcTypingTip(descriptions, "("), "");
    EXPECT_EQ(GcmcTypingTip(descriptions, "1move("), "");
}
