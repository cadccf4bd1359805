// The preferences that set a run's interpreter: the safety checks' keys
// with their checks, and the one function that turns the preferences into
// the interpreter's options.
#include <gtest/gtest.h>

#include "prefs/interpreterprefs.h"
#include "prefs_fixture.h"

using Interpreter::CheckLevel;
using Interpreter::InterpreterOptions;

using InterpreterPrefsTest = PrefsDirTest;

// The default file sets every key. The user file then changes only the two keys it names, and a
// null removes a limit. Travel limits are held per axis in X, Y, Z order. Y has no keys, so both
// of its ends stay unset.
TEST_F(InterpreterPrefsTest, SafetyKeysSetTheInterpreterWithTheOtherKeys)
{
    WriteDefault(R"({"oWordControlFlow": false, "loopIterationLimit": 500, "lineLimit": 7000,
                     "subroutineFolders": ["/opt/subs"],
                     "checkRapidBelowSafeHeight": "error", "checkSpindle": "off",
                     "checkMachineTravel": "warning", "checkProgramEnd": "off", "safeHeight": 2.5,
                     "travelXMin": -1, "travelXMax": 600.5, "travelZMin": -150, "travelZMax": null})");
    // The user's file removes a limit with null and keeps what it leaves out.
    WriteUser(R"({"travelXMin": null, "checkProgramEnd": "warning"})");
    ASSERT_TRUE(prefs.LoadPreferences());
    // Nothing is reported, so null counts as a valid value for a travel limit.
    EXPECT_TRUE(reporter.reports.empty());
    const InterpreterOptions o = InterpreterOptionsFrom(prefs.Common());
    EXPECT_FALSE(o.oword_flow);
    EXPECT_EQ(o.loop_limit, 500);
    EXPECT_EQ(o.line_limit, 7000);
    EXPECT_EQ(o.subroutine_folders, std::vector<std::string>{"/opt/subs"});
    EXPECT_EQ(o.safety.rapid_below_safe_height, CheckLevel::Error);
    EXPECT_EQ(o.safety.spindle, CheckLevel::Off);
    EXPECT_EQ(o.safety.travel, CheckLevel::Warning);
    EXPECT_EQ(o.safety.program_end, CheckLevel::Warning);
    EXPECT_DOUBLE_EQ(o.safety.safe_height, 2.5);
    // Travel limits are checked as booleans: an unset limit means no limit on that side.
    EXPECT_FALSE(o.safety.travel_min[0]);
    EXPECT_EQ(o.safety.travel_max[0], 600.5);
    EXPECT_FALSE(o.safety.travel_min[1] || o.safety.travel_max[1]);
    EXPECT_EQ(o.safety.travel_min[2], -150);
    EXPECT_FALSE(o.safety.travel_max[2]);
}

// Every named problem goes into one report for the file. Each refused value falls back to its
// built-in value. The string "600" and the number 2 are not in the message, yet they still change
// nothing.
TEST_F(InterpreterPrefsTest, WrongSafetyValuesAreNamedAndTheBuiltInOnesStay)
{
    WriteDefault(R"({"checkSpindle": "loud", "safeHeight": 1e9, "travelYMax": "600", "travelZMin": -2e6,
                     "checkProgramEnd": 2})");
    ASSERT_TRUE(prefs.LoadPreferences());
    const InterpreterOptions o = InterpreterOptionsFrom(prefs.Common());
    // A default-built options object holds the built-in values the refused keys fall back to.
    const InterpreterOptions builtIn;
    EXPECT_EQ(o.safety.spindle, builtIn.safety.spindle);
    EXPECT_EQ(o.safety.program_end, builtIn.safety.program_end);
    EXPECT_EQ(o.safety.safe_height, builtIn.safety.safe_height);
    EXPECT_FALSE(o.safety.travel_max[1] || o.safety.travel_min[2]);
    ASSERT_EQ(reporter.reports.size(), 1u);
    // Values out of range are quoted as doubles, so 1e9 shows as 1000000000.0. The allowed range
    // shown is ±1000000.
    EXPECT_EQ(reporter.reports[0].first,
              "Some values in " + PrefsPath("Default Preferences.json") +
                  " can not be used:\n"
                  "\"checkSpindle\": \"loud\" is not \"off\", \"warning\" or \"error\"; \"warning\" is used.\n"
                  "\"safeHeight\": 1000000000.0 is not between -1000000 and 1000000; 0 is used.\n"
                  "\"travelZMin\": -2000000.0 is not between -1000000 and 1000000; 0 is used.");
}
