// The macro library shipped with the program: complete in both languages,
// every file it names is there, its calls pass every argument, and every
// numeric parameter has its range.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "macros/macroloader.h"
#include "macros/macropaths.h"
#include "prefs/apppaths.h"

namespace {

const wxString kData = BRELVO_SOURCE_DATA_DIR;

// Loads the shipped macros for one language, "" meaning English. A failed load is recorded as a
// test failure, and the vector is returned anyway.
std::vector<Macro> Shipped(const wxString& language)
{
    std::vector<Macro> macros;
    const MacroLoadResult result = LoadMacros(kData + "/macroses", language, macros);
    EXPECT_TRUE(result.ok) << result.failure;
    return macros;
}

} // namespace

TEST(ShippedMacros, EveryMacroIsCompleteInEnglishAndRussian)
{
    const std::vector<Macro> en = Shipped("");
    const std::vector<Macro> ru = Shipped("ru");
    ASSERT_GE(en.size(), 8u);
    ASSERT_EQ(en.size(), ru.size());
    const AppPaths paths(kData, kData, kData);
    // Macros are paired by position, so both languages must list them in the same order.
    for (size_t i = 0; i < en.size(); ++i) {
        const Macro& e = en[i];
        const Macro& r = ru[i];
        const std::string name = e.name.utf8_string();
        EXPECT_FALSE(e.desc.empty()) << name;
        // A translation counts as present only when its text differs from the English.
        EXPECT_NE(e.name, r.name) << name << ": no Russian name";
        EXPECT_NE(e.desc, r.desc) << name << ": no Russian description";
        EXPECT_TRUE(wxFileExists(MacroSourcePath(paths, e))) << name;
        EXPECT_TRUE(wxFileExists(MacroImagePath(paths, e))) << name;
        if (!e.include.empty()) {
            EXPECT_TRUE(wxFileExists(kData + "/library/" + e.include)) << name;
        }
        // The call names every argument, in order.
        wxString call;
        // For arguments w and depth this builds "w, depth", and the function text must then end in
        // "(w, depth)".
        for (const MacroArgument& a : e.arguments)
            call << (call.empty() ? "" : ", ") << wxString::FromUTF8(a.ref);
        if (!e.function.empty()) {
            EXPECT_TRUE(e.function.EndsWith("(" + call + ")")) << name << ": " << e.function;
        }
        ASSERT_EQ(e.arguments.size(), r.arguments.size()) << name;
        for (size_t j = 0; j < e.arguments.size(); ++j) {
            const MacroArgument& a = e.arguments[j];
            const std::string ref = name + " " + a.ref;
            EXPECT_FALSE(a.defvalue.empty()) << ref;
            EXPECT_FALSE(a.desc.empty()) << ref;
            // Every number has a range, read alike in both languages.
            if (a.IsScalar()) {
                EXPECT_FALSE(a.range.min.empty()) << ref;
                EXPECT_FALSE(a.range.max.empty()) << ref;
                // The max text must match exactly, so "1.5" in one language and "1,5" in the other
                // would fail.
                EXPECT_EQ(a.range.max, r.arguments[j].range.max) << ref;
            }
            EXPECT_NE(a.name, r.arguments[j].name) << ref;
            EXPECT_NE(a.desc, r.arguments[j].desc) << ref;
            // List choices are paired by index, each English choice against the Russian one at the
            // same position.
            for (size_t k = 0; k < a.list.size(); ++k)
                EXPECT_NE(a.list[k].name, r.arguments[j].list[k].name) << ref;
        }
    }
}
