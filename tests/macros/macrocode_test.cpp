/*
 * Checks the GCMC text built from a Macro: one assignment per argument with its comment, then the
 * function call, the include line, and the string passed to the compiler as defines. Each test
 * starts from the Pocket macro and changes one field.
 */
#include <gtest/gtest.h>

#include "macros/macrocode.h"

namespace {

// Fills just the five fields the code builders read.
MacroArgument Argument(const char* ref, const char* value, const char* defvalue, const wxString& name,
                       const wxString& desc)
{
    MacroArgument a;
    a.ref = ref;
    a.value = value;
    a.defvalue = defvalue;
    a.name = name;
    a.desc = desc;
    return a;
}

// "w" has an entered value (40) that overrides its default (30). "depth" has no value and no
// description, so both fallbacks come into play.
Macro Pocket()
{
    Macro m;
    m.name = "Pocket";
    m.include = "pocket.inc.gcmc";
    m.function = "pocket(w, depth)";
    m.arguments.push_back(Argument("w", "40", "30", "Width", "Width of the pocket"));
    // No value entered: the default goes in; no description: the name.
    m.arguments.push_back(Argument("depth", "", "2.5", wxString::FromUTF8("Глубина"), ""));
    return m;
}

} // namespace

TEST(MacroCode, AssignmentsThenTheCall)
{
    // Each argument becomes "ref=value; //comment". A blank line follows, then the function text
    // with ";" appended.
    EXPECT_EQ(MacroAssignments(Pocket()).utf8_string(), "w=40; //Width of the pocket\n"
                                                        "depth=2.5; //Глубина\n"
                                                        "\n"
                                                        "pocket(w, depth);\n");
}

TEST(MacroCode, WithoutFunctionOnlyAssignments)
{
    Macro m = Pocket();
    m.function.clear();
    // With no function the call line is left out, but the blank line after the assignments stays.
    EXPECT_EQ(MacroAssignments(m).utf8_string(), "w=40; //Width of the pocket\n"
                                                 "depth=2.5; //Глубина\n"
                                                 "\n");
}

TEST(MacroCode, ADescriptionStaysInsideItsComment)
{
    Macro m = Pocket();
    // The '\n' and the '\r' each become a blank in the expected line, so the text after them stays
    // inside the "//" comment instead of starting a code line.
    m.arguments[0].desc = "Width\nwhile(1){}\r// more";
    const std::string text = MacroAssignments(m).utf8_string();
    EXPECT_EQ(text.substr(0, text.find('\n')), "w=40; //Width while(1){} // more");
}

TEST(MacroCode, IncludeLine)
{
    Macro m = Pocket();
    // The include file name goes inside quotes within include(...);. An empty name gives an empty
    // line, not include("").
    EXPECT_EQ(MacroIncludeLine(m), "include(\"pocket.inc.gcmc\");\n");
    m.include.clear();
    EXPECT_EQ(MacroIncludeLine(m), "");
}

TEST(MacroCode, DefinesAreOneArgumentWithoutQuotes)
{
    // The compiler gets "--define=" followed by this as one element of its
    // argument vector: no shell quoting, no leading blank.
    EXPECT_EQ(MacroDefines(Pocket()), "w=40;depth=2.5;");
    // A macro with no arguments gives an empty string.
    EXPECT_EQ(MacroDefines(Macro()), "");
}
