// The transformations' settings through the program's configuration file:
// they survive a restart, numbers are written with a decimal point, lists
// are rewritten whole and the configuration's path is put back.
#include <locale>

#include <gtest/gtest.h>

#include "interpreter/types.h"
#include "prefs/configdata.h"
#include "prefs/configpathguard.h"
#include "prefs_fixture.h"
#include "transform/configmathsettings.h"
#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"

using namespace Interpreter;

namespace {

class ConfigMathSettingsTest : public testing::Test {
protected:
    // root is declared before home, and members are built in declaration order, so root.Path()
    // already exists when HOME is pointed at it; the configuration file the tests write then lands
    // under this temporary directory, where FileText looks for it.
    ConfigMathSettingsTest() : home("HOME", root.Path()), xdg("XDG_CONFIG_HOME") {}

    std::string FileText() const { return ReadFile(root / ".config/Brelvo/Brelvo.conf"); }

    TempDir root;
    ScopedEnv home;
    ScopedEnv xdg;
};

// A numpunct facet whose decimal point is a comma. It is installed as the global locale while
// saving, to check that numbers still reach the file as "1.5" and "-0.25", as the checks after the
// block expect.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(ConfigMathSettingsTest, SettingsSurviveARestart)
{
    {
        ConfigData config;
        // A path set beforehand must come back unchanged once all three transformations have
        // saved, as checked at the end of the block.
        config.SetPath("/Elsewhere");
        ConfigMathSettings settings(config);
        // std::locale::global returns the locale it replaces. That locale is kept here so the line
        // after the saves can put it back, and later tests do not run with a comma for a decimal
        // point.
        const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        DoMathExpression expression;
        expression.SetExpression(PARAM_Z, "Z*0.5");
        expression.SaveSettings(settings);
        DoMathRotate rotate;
        rotate.SetAngle(12.5);
        rotate.SetPlane(DoMathRotate::PLANE_YZ);
        rotate.SetCentre({0.5, -1, 2});
        rotate.SaveSettings(settings);
        // The keys all three write are the last one's.
        DoMathSimple simple;
        simple.SetLetters({PARAM_X, PARAM_F});
        simple.SetOperation(DoMathSimple::OP_MULTIPLY);
        simple.SetOperand(1.5);
        simple.SetLimits(-0.25, 99.5);
        simple.SetInSelected(true);
        simple.SaveSettings(settings);
        std::locale::global(previous);
        EXPECT_EQ(config.GetPath(), "/Elsewhere");
    }
    // The file is read only after the block, once the ConfigData and settings that wrote it have
    // been destroyed.
    const std::string file = FileText();
    EXPECT_NE(file.find("Operand=1.5"), std::string::npos) << file;
    EXPECT_NE(file.find("MinValue=-0.25"), std::string::npos) << file;
    // The letter list is stored by number in the order given: X as 3 and F as 8, under Param1 and
    // Param2.
    EXPECT_NE(file.find("[DoMath/Params]\nParam1=3\nParam2=8"), std::string::npos) << file;
    // Expressions are keyed by their letter's number, here 5 for Z.
    EXPECT_NE(file.find("[DoMath/EpressionParams]\n5=Z*0.5"), std::string::npos) << file;

    // A fresh ConfigData and settings object, as after a restart, read the same file back with
    // HOME still set.
    ConfigData config;
    ConfigMathSettings settings(config);
    DoMathSimple simple;
    simple.LoadSettings(settings);
    EXPECT_EQ(simple.GetLetters(), (std::vector<int>{PARAM_X, PARAM_F}));
    EXPECT_EQ(simple.GetOperation(), DoMathSimple::OP_MULTIPLY);
    EXPECT_EQ(simple.GetOperand(), 1.5);
    EXPECT_EQ(simple.GetMinValue(), -0.25);
    EXPECT_EQ(simple.GetMaxValue(), 99.5);
    EXPECT_TRUE(simple.IsInSelected());
    // ToNewFile was never set here, so it comes back as the default true.
    EXPECT_TRUE(simple.IsToNewFile());
    DoMathExpression expression;
    expression.LoadSettings(settings);
    EXPECT_EQ(expression.GetExpressions(), (std::map<int, std::string>{{PARAM_Z, "Z*0.5"}}));
    DoMathRotate rotate;
    rotate.LoadSettings(settings);
    // Angle, plane and centre come back even though the simple transformation saved last, so those
    // keys are not overwritten by the other two.
    EXPECT_EQ(rotate.GetAngle(), 12.5);
    EXPECT_EQ(rotate.GetPlane(), DoMathRotate::PLANE_YZ);
    EXPECT_EQ(rotate.GetCentre().x, 0.5);
    EXPECT_EQ(rotate.GetCentre().y, -1);
}

TEST_F(ConfigMathSettingsTest, RemovedLettersDisappear)
{
    ConfigData config;
    ConfigMathSettings settings(config);
    DoMathSimple simple;
    // Three letters are saved, then one. The Params group is rewritten whole, so Param2 and Param3
    // from the first save must not survive.
    simple.SetLetters({PARAM_X, PARAM_Y, PARAM_Z});
    simple.SaveSettings(settings);
    simple.SetLetters({PARAM_Y});
    simple.SaveSettings(settings);
    DoMathExpression expression;
    expression.SetExpression(PARAM_X, "1");
    expression.SetExpression(PARAM_Y, "2");
    expression.SaveSettings(settings);
    // After clearing, only Y remains, so the X entry saved before must disappear from the
    // expression group too.
    expression.ClearExpressions();
    expression.SetExpression(PARAM_Y, "3");
    expression.SaveSettings(settings);

    DoMathSimple loaded;
    loaded.LoadSettings(settings);
    EXPECT_EQ(loaded.GetLetters(), (std::vector<int>{PARAM_Y}));
    DoMathExpression expressionLoaded;
    expressionLoaded.LoadSettings(settings);
    EXPECT_EQ(expressionLoaded.GetExpressions(), (std::map<int, std::string>{{PARAM_Y, "3"}}));
}

TEST_F(ConfigMathSettingsTest, HandEditedValuesThatDoNotConvertKeepTheDefaults)
{
    ConfigData config;
    {
        // The guard moves the configuration into /DoMath for this block only, so the raw strings
        // land where LoadSettings reads them.
        ConfigPathGuard guard(config, "/DoMath");
        config.Write("MinValue", "1,5");
        config.Write("MaxValue", " 7.5 ");
        config.Write("Operand", "abc");
    }
    ConfigMathSettings settings(config);
    DoMathSimple simple;
    simple.LoadSettings(settings);
    // "1,5" does not convert and keeps the default -1000000. " 7.5 " converts to 7.5 despite its
    // spaces. "abc" keeps the operand's default 0.
    EXPECT_EQ(simple.GetMinValue(), -1000000.0);
    EXPECT_EQ(simple.GetMaxValue(), 7.5);
    EXPECT_EQ(simple.GetOperand(), 0.0);
}

} // namespace
