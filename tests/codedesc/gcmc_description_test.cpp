// GCMC descriptions: looked up by the word under the mouse.
#include <gtest/gtest.h>

#include <sstream>

#include "codedesc/codedefsreader.h"
#include "codedesc/gcmccodedescription.h"
#include "description_test_support.h"

namespace {

// The file text goes through the same reader as a file on disk. With no colour lookup given, every
// name falls back to the default colour.
GcmcCodeDescription MakeDescription(const char* file, StyleColourLookup colours = StyleColourLookup())
{
    std::istringstream in(file);
    return GcmcCodeDescription(ReadGcmcDescriptions(in), std::move(colours));
}

TEST(GcmcCodeDescription, FindsTheWordWithAMultiLineDescription)
{
    GcmcCodeDescription d = MakeDescription("move=Move to position\nalong a line|fast\n");
    // The word alone decides the match; the line text plays no part here.
    ASSERT_TRUE(d.Find("ignored line", "move"));
    EXPECT_EQ(ListEntries(d), (EntryList{{"move", "Move to position\nalong a line\nfast"}}));

    // Only an exact, case-sensitive name matches, so prefixes, longer words and the empty word
    // fail. A failed Find also clears what an earlier Find listed.
    for (const char* word : {"Move", "mov", "", "move_r"}) {
        EXPECT_FALSE(d.Find("move([1, 2]);", word)) << word;
        EXPECT_TRUE(d.IsEmpty()) << word;
    }
    EXPECT_EQ(d.Type(), CODE_DESCRIPTION_GCMC);
}

TEST(GcmcCodeDescription, NamesTakeTheFunctionStyleColour)
{
    // Style 7 is the one whose colour GCMC names take. An empty name, or a lookup that gives
    // nothing, falls back to red.
    GcmcCodeDescription d =
        MakeDescription("pi=3.14", [](int style) { return style == 7 ? std::string("#112233") : std::string(); });
    EXPECT_EQ(d.GetColour("pi"), "#112233");
    EXPECT_EQ(d.GetColour(""), "#FF0000");
    EXPECT_EQ(MakeDescription("pi=3.14").GetColour("pi"), "#FF0000");
}

} // namespace
