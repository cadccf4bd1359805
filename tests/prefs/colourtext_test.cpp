// Colour texts of the preference files.
#include <gtest/gtest.h>

#include "prefs/colourtext.h"
#include "prefs_fixture.h"

// Each case either parses to exactly its r, g and b with alpha 255, or gives no value. Hex takes
// "#" and exactly six hex digits with nothing before it. Names match in any letter case, and names
// with spaces count.
TEST(ColourText, ParsesHexAndTheToolkitsNames)
{
    const struct {
        const char* text;
        bool valid;
        int r, g, b;
    } cases[] = {
        {"#55aadd", true, 0x55, 0xaa, 0xdd},
        {"#FFFFFF", true, 255, 255, 255},
        {"BLACK", true, 0, 0, 0},
        {"white", true, 255, 255, 255},
        {"Light Grey", true, 192, 192, 192},
        {"MEDIUM FOREST GREEN", true, 107, 142, 35},
        {"#123", false, 0, 0, 0},
        {"#12345g", false, 0, 0, 0},
        {"#1234567", false, 0, 0, 0},
        {" #123456", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"NO SUCH COLOUR", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseColourText(c.text);
        // ASSERT_EQ ends the whole test on a mismatch, so a case that wrongly parses or wrongly
        // fails never reaches the dereferences of parsed below.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(parsed->r, c.r) << c.text;
        EXPECT_EQ(parsed->g, c.g) << c.text;
        EXPECT_EQ(parsed->b, c.b) << c.text;
        EXPECT_EQ(parsed->a, 255) << c.text;
    }
    // Writing a colour back gives upper-case hex, so "#0a0B0c" comes back as "#0A0B0C". The
    // dereference relies on this text parsing.
    EXPECT_EQ(ColourToText(*ParseColourText("#0a0B0c")), "#0A0B0C");
}
