// Every shipped macro, with its default values and with the other sets of
// values below, compiled by the real GCMC compiler both ways the editor
// uses it: the macro's source with the values
// as definitions (G-code wanted), and the GCMC text inserted into a
// document (include line, assignments and call, or the whole source). The
// compiler must give no message at all, and the G-code must check in the
// interpreter without an error or a warning and cut something.
//
// The compiler is the one named by BRELVO_REAL_GCMC; without it the test
// is skipped.
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gcmc/gcmcrun.h"
#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"
#include "macros/macrocode.h"
#include "macros/macroloader.h"

namespace {

const std::string kData = BRELVO_SOURCE_DATA_DIR;

class CountingLogger : public Interpreter::ILogger {
public:
    void log_message(int level, int line, const char* text) override
    {
        if (level == Interpreter::LOG_ERROR || level == Interpreter::LOG_WARNING)
            problems.push_back(std::to_string(line) + ": " + text);
    }
    int get_error_count() override { return int(problems.size()); }
    std::vector<std::string> problems;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class ShippedMacrosCompile : public testing::Test {
protected:
    void SetUp() override
    {
        const char* compiler = std::getenv("BRELVO_REAL_GCMC");
        if (!compiler || !*compiler)
            GTEST_SKIP() << "BRELVO_REAL_GCMC is not set";
        m_compiler = compiler;
        char pattern[] = "/tmp/brelvo-macros-compile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The start and end the editor writes with no postprocessing file.
        WriteAll(m_dir + "/prologue.nc", "G90 G80 G21 G49\n");
        WriteAll(m_dir + "/epilogue.nc", "M30\n");
    }
    void TearDown() override
    {
        if (!m_dir.empty())
            std::system(("rm -rf '" + m_dir + "'").c_str());
    }

    // Compiles source (with defines) and checks the G-code; failures name
    // what.
    void CompileAndCheck(const std::string& what, const std::string& source, const std::string& defines)
    {
        GcmcCommandRequest request;
        request.compiler = m_compiler;
        request.source = source;
        request.output = m_dir + "/out.nc";
        request.defines = defines;
        request.includeDir = kData + "/library";
        request.prologue = m_dir + "/prologue.nc";
        request.epilogue = m_dir + "/epilogue.nc";
        GcmcRun run;
        const GcmcTranslate translate = [](const char* s) { return std::string(s); };
        std::string error;
        ASSERT_TRUE(run.Start(request, translate, &error)) << what << ": " << error;
        std::vector<GcmcMessage> messages;
        const bool ok = run.Wait([&](const GcmcMessage& m) { messages.push_back(m); }, translate);
        for (const GcmcMessage& m : messages)
            ADD_FAILURE() << what << ": compiler says " << m.text;
        ASSERT_TRUE(ok) << what << ": " << run.CommandLine();

        Interpreter::EnvironmentSimple env;
        CountingLogger logger;
        Interpreter::ExecutorView view(&logger, env.get_feed_speed(), env.get_traverse_speed());
        Interpreter::GCodeInterpreter interpreter(&env, &view, &logger);
        // A macro is a piece of the user's program: the spindle is started
        // there, and some macros go down beside the stock on purpose. What
        // must hold is that the interpreter accepts the code.
        Interpreter::InterpreterOptions options;
        Interpreter::SafetyOptions& safety = options.safety;
        safety.rapid_below_safe_height = safety.spindle = safety.travel = safety.program_end =
            Interpreter::CheckLevel::Off;
        interpreter.set_options(options);
        ASSERT_TRUE(interpreter.open_file(request.output.c_str())) << what;
        interpreter.execute_file();
        for (const std::string& p : logger.problems)
            ADD_FAILURE() << what << ": line " << p;
        EXPECT_GT(view.cutting_length(), 1.0) << what;
        EXPECT_LT(view.box_min().z, 0.0) << what << ": nothing below the stock's top";
    }

    std::string m_compiler;
    std::string m_dir;
};

// Values other than the defaults, per macro source: every choice of a
// list and values near the ends of the ranges.
const struct {
    const char* gcmc;
    std::vector<std::pair<std::string, std::string>> values;
} kVariants[] = {
    {"bolt_circle.gcmc", {{"cycle", "81"}, {"retract_mode", "99"}, {"holes", "1"}}},
    {"bolt_circle.gcmc", {{"cycle", "82"}, {"dwell", "0"}, {"circle_dia", "0"}}},
    {"bolt_circle.gcmc", {{"cycle", "83"}, {"peck", "0"}, {"retract_mode", "99"}, {"holes", "13"}}},
    {"drill_grid.gcmc", {{"cycle", "81"}, {"retract_mode", "99"}, {"columns", "1"}, {"rows", "1"}}},
    {"drill_grid.gcmc", {{"cycle", "82"}, {"dwell", "2.5"}, {"pitch_x", "-7.5"}}},
    {"drill_grid.gcmc", {{"cycle", "83"}, {"peck", "0.7"}, {"depth", "12.3"}}},
    {"helical_bore.gcmc", {{"diameter", "8.5"}, {"tool_dia", "8"}, {"pitch", "100"}, {"depth", "0.3"}}},
    {"helical_bore.gcmc", {{"diameter", "60"}, {"tool_dia", "10"}, {"pitch", "0.7"}, {"center_x", "-15"}}},
    {"round_rect_contour.gcmc", {{"outside", "0"}, {"corner_r", "3.5"}, {"tool_dia", "6"}, {"lead_in", "3"}}},
    {"round_rect_contour.gcmc", {{"outside", "1"}, {"corner_r", "0.5"}, {"width", "20"}, {"length", "1.5"}}},
    {"round_rect_contour.gcmc", {{"outside", "0"}, {"width", "30"}, {"length", "30"}, {"corner_r", "11.9"}}},
    {"thread_mill.gcmc", {{"outside", "1"}, {"diameter", "20"}, {"pitch", "2.5"}, {"length", "12"}}},
    {"thread_mill.gcmc",
     {{"outside", "0"},
      {"diameter", "30"},
      {"pitch", "1"},
      {"thread_depth", "0.6"},
      {"passes", "5"},
      {"tool_dia", "20"}}},
    {"thread_mill.gcmc",
     {{"outside", "1"}, {"diameter", "6"}, {"pitch", "1"}, {"length", "0.5"}, {"passes", "1"}, {"tool_dia", "3"}}},
    {"spot_drill.gcmc", {{"peck", "0"}, {"columns", "1"}, {"rows", "1"}, {"spot_tool", "15"}}},
    {"spot_drill.gcmc", {{"peck", "2.5"}, {"columns", "3"}, {"rows", "5"}, {"pitch_y", "-8"}}},
    {"tapping.gcmc", {{"dwell", "0"}, {"columns", "1"}, {"rows", "2"}, {"thread_pitch", "0.5"}}},
    {"tapping.gcmc", {{"speed", "1"}, {"thread_pitch", "20"}, {"depth", "0.5"}, {"retract_z", "10"}}},
};

} // namespace

TEST_F(ShippedMacrosCompile, AsGCodeAndAsGcmcText)
{
    std::vector<Macro> macros;
    const MacroLoadResult loaded = LoadMacros(wxString::FromUTF8(kData + "/macroses"), "", macros);
    ASSERT_TRUE(loaded.ok) << loaded.failure;
    ASSERT_GE(macros.size(), 8u);
    std::vector<std::pair<Macro, std::string>> runs; // a macro with its values, and their name
    for (const Macro& macro : macros) {
        runs.emplace_back(macro, macro.name.utf8_string());
        for (const auto& variant : kVariants) {
            if (macro.gcmc.utf8_string() != variant.gcmc)
                continue;
            Macro changed = macro;
            std::string name = macro.name.utf8_string();
            for (const auto& value : variant.values) {
                bool found = false;
                for (MacroArgument& argument : changed.arguments) {
                    if (argument.ref == value.first) {
                        argument.value = value.second;
                        found = true;
                    }
                }
                EXPECT_TRUE(found) << variant.gcmc << ": no argument " << value.first;
                name += " " + value.first + "=" + value.second;
            }
            runs.emplace_back(changed, name);
        }
    }
    for (const auto& run : runs) {
        const Macro& macro = run.first;
        const std::string& name = run.second;
        const std::string source = kData + "/macroses/" + macro.gcmc.utf8_string();
        CompileAndCheck(name + " (G-code)", source, MacroDefines(macro));

        std::string document = (MacroIncludeLine(macro) + MacroAssignments(macro)).utf8_string();
        if (macro.function.empty())
            document += ReadAll(source);
        const std::string inserted = m_dir + "/inserted.gcmc";
        WriteAll(inserted, document);
        CompileAndCheck(name + " (GCMC)", inserted, "");
    }
}
