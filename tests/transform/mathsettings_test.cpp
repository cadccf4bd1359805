// The transformations' settings: the keys each kind reads and writes, the
// list groups rewritten whole, and values that do not fit ignored.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "interpreter/types.h"
#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/mathsettings.h"

using namespace Interpreter;

namespace {

// Settings in memory, values kept as text as in the configuration file.
struct MemorySettings : IMathSettings {
    // Plain keys as text, like the values in the configuration file.
    std::map<std::string, std::string> keys;
    // List groups by path, such as /DoMath/Params, each replaced whole by RewriteEntries.
    std::map<std::string, Entries> groups;

    // A missing key gives the caller's default; std::stod reads back the text std::to_string
    // wrote.
    double ReadDouble(const char* key, double d) override { return keys.count(key) ? std::stod(keys[key]) : d; }
    long ReadLong(const char* key, long d) override { return keys.count(key) ? std::stol(keys[key]) : d; }
    bool ReadBool(const char* key, bool d) override { return keys.count(key) ? keys[key] == "1" : d; }
    void WriteDouble(const char* key, double v) override { keys[key] = std::to_string(v); }
    void WriteLong(const char* key, long v) override { keys[key] = std::to_string(v); }
    void WriteBool(const char* key, bool v) override { keys[key] = v ? "1" : "0"; }
    // operator[] makes reading an absent group return an empty list.
    Entries ReadEntries(const char* group) override { return groups[group]; }
    void RewriteEntries(const char* group, const Entries& entries) override { groups[group] = entries; }
};

TEST(MathSettings, FreshObjectsHaveTheDefaults)
{
    DoMathSimple simple;
    EXPECT_EQ(simple.GetMinValue(), -1000000.0);
    EXPECT_EQ(simple.GetMaxValue(), 1000000.0);
    EXPECT_FALSE(simple.IsInSelected());
    EXPECT_TRUE(simple.IsToNewFile());
    EXPECT_TRUE(simple.IsAbsolute());
    EXPECT_EQ(simple.GetOperation(), DoMathSimple::OP_ADD);
    EXPECT_EQ(simple.GetOperand(), 0.0);
    EXPECT_TRUE(simple.GetLetters().empty());
    DoMathRotate rotate;
    EXPECT_EQ(rotate.GetPlane(), DoMathRotate::PLANE_XY);
    EXPECT_EQ(rotate.GetAngle(), 0.0);
    // Nothing stored: loading keeps every default.
    MemorySettings empty;
    // Every read falls back to its default, so plane and limits stay as built.
    rotate.LoadSettings(empty);
    EXPECT_EQ(rotate.GetPlane(), DoMathRotate::PLANE_XY);
    EXPECT_EQ(rotate.GetMinValue(), -1000000.0);
}

TEST(MathSettings, EachKindWritesItsKeys)
{
    MemorySettings store;
    DoMathSimple simple;
    simple.SetLetters({PARAM_Z, PARAM_X, PARAM_N});
    simple.SetOperation(DoMathSimple::OP_DIVIDE);
    simple.SetOperand(2.5);
    simple.SetLimits(-5, 5);
    simple.SetInSelected(true);
    simple.SetToNewFile(false);
    simple.SaveSettings(store);
    // OP_DIVIDE is stored as 3.
    EXPECT_EQ(store.keys["Operation"], "3");
    EXPECT_EQ(store.keys["InSelected"], "1");
    EXPECT_EQ(store.keys["ToNewFile"], "0");
    // Letters are written in the order set (Z, X, N) as their numbers 5, 3 and 24, under Param1
    // upward.
    EXPECT_EQ(store.groups["/DoMath/Params"],
              (IMathSettings::Entries{{"Param1", "5"}, {"Param2", "3"}, {"Param3", "24"}}));

    DoMathSimple loaded;
    loaded.LoadSettings(store);
    EXPECT_EQ(loaded.GetLetters(), (std::vector<int>{PARAM_Z, PARAM_X, PARAM_N}));
    EXPECT_EQ(loaded.GetOperation(), DoMathSimple::OP_DIVIDE);
    EXPECT_EQ(loaded.GetOperand(), 2.5);
    EXPECT_EQ(loaded.GetMinValue(), -5);
    EXPECT_EQ(loaded.GetMaxValue(), 5);
    EXPECT_TRUE(loaded.IsInSelected());
    EXPECT_FALSE(loaded.IsToNewFile());

    DoMathExpression expression;
    expression.SetExpression(PARAM_Y, "X+1");
    expression.SetExpression(PARAM_X, "X*2");
    expression.SetLimits(-7, 7);
    expression.SaveSettings(store);
    // Entries come sorted by letter number, X as 3 before Y as 4, though Y was set first.
    EXPECT_EQ(store.groups["/DoMath/EpressionParams"], (IMathSettings::Entries{{"3", "X*2"}, {"4", "X+1"}}));
    DoMathExpression expressionLoaded;
    expressionLoaded.LoadSettings(store);
    EXPECT_EQ(expressionLoaded.GetExpressions(), expression.GetExpressions());
    // The expression's SetLimits(-7, 7) overwrote the keys the simple object wrote as -5 and 5.
    // Reloading the simple object therefore gives a maximum of 7.
    EXPECT_EQ(expressionLoaded.GetMinValue(), -7); // the common keys are shared
    simple.LoadSettings(store);
    EXPECT_EQ(simple.GetMaxValue(), 7);

    DoMathRotate rotate;
    rotate.SetAngle(30);
    rotate.SetPlane(DoMathRotate::PLANE_XZ);
    rotate.SetCentre({1, 2, 3});
    rotate.SaveSettings(store);
    DoMathRotate rotateLoaded;
    rotateLoaded.LoadSettings(store);
    EXPECT_EQ(rotateLoaded.GetAngle(), 30);
    EXPECT_EQ(rotateLoaded.GetPlane(), DoMathRotate::PLANE_XZ);
    EXPECT_EQ(rotateLoaded.GetCentre().z, 3);
    // The radians follow the loaded angle.
    EXPECT_NEAR(rotateLoaded.Rotate({2, 0, 3}).z, 3.5, 1e-12);
}

TEST(MathSettings, EntriesThatNameNoLetterAreSkipped)
{
    MemorySettings store;
    // Param2's 20, Param3's x and the key Other give no letter and are skipped. Param4 repeats X's
    // 3 and adds no second X, so the list is X then Z.
    store.groups["/DoMath/Params"] = {{"Param1", "3"}, {"Param2", "20"}, {"Param3", "x"},
                                      {"Other", "99"}, {"Param4", "3"},  {"Param5", "5"}};
    // Only 5 names a letter; the keys 20 and abc are dropped.
    store.groups["/DoMath/EpressionParams"] = {{"5", "Z+1"}, {"20", "1"}, {"abc", "2"}};
    // An operation of 9 falls back to OP_ADD.
    store.keys["Operation"] = "9";
    store.keys["Plane"] = "0";
    DoMathSimple simple;
    simple.LoadSettings(store);
    EXPECT_EQ(simple.GetLetters(), (std::vector<int>{PARAM_X, PARAM_Z}));
    EXPECT_EQ(simple.GetOperation(), DoMathSimple::OP_ADD);
    DoMathExpression expression;
    expression.LoadSettings(store);
    EXPECT_EQ(expression.GetExpressions(), (std::map<int, std::string>{{PARAM_Z, "Z+1"}}));
    DoMathRotate rotate;
    rotate.LoadSettings(store);
    EXPECT_EQ(rotate.GetPlane(), DoMathRotate::PLANE_XY);
}

} // namespace
