// Transformed programs read back by the interpreter: the motion equals the
// original motion moved as the transformation means it (within 1e-6 of the
// unit), every number written is plain decimal, and the words and lines the
// transformation has no reason to touch keep their text.
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interpreter/environmentsimple.h"
#include "interpreter/executorlog.h"
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/types.h"
#include "transform/domathexpression.h"
#include "transform/domathmirror.h"
#include "transform/domathrenumber.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/domathunits.h"
#include "transform/texttransform.h"

using namespace Interpreter;

namespace {

// One recorded motion: its 1-based source line, whether it is an arc and its rotation, its end
// point and, for arcs, the centre and plane. Straight moves leave centre and plane at zero.
struct Move {
    int line;
    bool arc;
    int rotation;
    Coords end, centre;
    int plane = 0;
};

// Keeps only LOG_ERROR messages, each prefixed with its line, and reports how many it kept as the
// error count.
class NullLogger : public ILogger {
public:
    void log_message(int level, int line, const char* text) override
    {
        if (level == LOG_ERROR)
            errors.push_back(std::to_string(line) + ": " + text);
    }
    int get_error_count() override { return int(errors.size()); }
    std::vector<std::string> errors;
};

// Records where each move ends, and each arc's centre, in doubles.
class MotionRecorder : public ExecutorLogWnd {
public:
    using ExecutorLogWnd::ExecutorLogWnd;
    // Stored before forwarding, so every move that follows is tagged with the line being executed.
    void set_line_number(int line) override
    {
        m_line = line;
        ExecutorLogWnd::set_line_number(line);
    }
    // Feeds and rapids are recorded alike; only positions are compared later.
    void straight_feed(const Coords& target) override
    {
        moves.push_back({m_line, false, 0, target, {}});
        ExecutorLogWnd::straight_feed(target);
    }
    void straight_traverce(const Coords& target) override
    {
        moves.push_back({m_line, false, 0, target, {}});
        ExecutorLogWnd::straight_traverce(target);
    }
    void arc_feed(const GCodeSettings& settings, const double& firstEnd, const double& secondEnd,
                  const double& firstAxis, const double& secondAxis, int rotation, const double& axisEnd,
                  const double& a, const double& b, const double& c) override
    {
        // plane_to_xyz turns the in-plane end and centre back into X, Y and Z. The centre borrows
        // axisEnd, so its off-plane coordinate is the end's.
        moves.push_back({m_line, true, rotation, plane_to_xyz(settings.plane, firstEnd, secondEnd, axisEnd),
                         plane_to_xyz(settings.plane, firstAxis, secondAxis, axisEnd), int(settings.plane)});
        ExecutorLogWnd::arc_feed(settings, firstEnd, secondEnd, firstAxis, secondAxis, rotation, axisEnd, a, b, c);
    }
    std::vector<Move> moves;

private:
    int m_line = 0;
};

// Runs the program through a fresh environment, executor and interpreter, so no state carries
// between runs. It passes the logged errors out through the reference and returns the moves in
// order.
std::vector<Move> Motion(const std::string& program, std::vector<std::string>& errors)
{
    EnvironmentSimple environment;
    NullLogger logger;
    MotionRecorder executor(&logger);
    GCodeInterpreter interpreter(&environment, &executor, &logger);
    interpreter.open_bytes("program.ngc", program);
    interpreter.execute_file();
    errors = logger.errors;
    return executor.moves;
}

// Rewrites the whole text; a failed transformation is reported with its message, and the text is
// still returned.
std::string TransformWhole(const std::string& text, DoMathBase& math)
{
    const TextTransformResult result = TransformText(text, 0, 1 << 30, math);
    EXPECT_EQ(result.status, TextTransformResult::DONE) << result.errorMessage;
    return result.WholeText(text);
}

// Each piece runs from one line start to the next, so it keeps its own line ending and a CRLF
// survives the byte-for-byte comparison.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    const std::vector<size_t> starts = LineStarts(text);
    for (size_t i = 0; i < starts.size(); ++i)
        lines.push_back(text.substr(starts[i], (i + 1 < starts.size() ? starts[i + 1] : text.size()) - starts[i]));
    return lines;
}

// The words of a line outside comments, as written ("X-1.50").
std::vector<std::string> Words(const std::string& line)
{
    // Comments are replaced by a space so the words on either side stay apart.
    static const std::regex comment(R"(\([^)]*\)|;.*)");
    // Bare inf and nan are matched so that such output fails IsPlainDecimal. Bracketed computed
    // words are not matched, so they are never checked.
    static const std::regex word(R"([A-Za-z@][-+]?[0-9.]+(?:[eE][-+]?[0-9]+)?|inf|nan)", std::regex::icase);
    const std::string code = std::regex_replace(line, comment, " ");
    std::vector<std::string> words;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back(it->str());
    return words;
}

bool IsPlainDecimal(const std::string& word)
{
    // Plain means no leading zeros, no trailing zeros after the point and no exponent: X-0.5 and
    // X12 pass, while X1.50, X01, X1. and X1e3 fail. X-0 matches the pattern but is rejected by
    // the second check.
    static const std::regex plain(R"([A-Za-z@]-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
    return std::regex_match(word, plain) && word.substr(1) != "-0";
}

using Map = std::function<Coords(const Coords&)>;

// make builds a fresh transformation for each run. map is applied to the original ends and centres
// to give the expected motion.
struct RoundTripCase {
    const char* name;
    const char* program;
    std::function<std::unique_ptr<DoMathBase>()> make;
    Map map;                 // where the transformation moves a point
    const char* changing;    // the letters it may write
    std::set<int> keptLines; // 0-based lines that must stay byte for byte
    double unit = 1.0;       // the program's unit in the interpreter's
    // 1-based lines whose moves stay where they were: before the program
    // gives a position in the plane, the tool is where the machine stands.
    std::set<int> unmoved = {};
    // The axis a mirror changes (0 X, 1 Y; -1 none): arcs in a plane that
    // holds it turn the other way.
    int mirrored = -1;
};

// An XY arc holds both mirrorable axes. Otherwise only XZ arcs turn under an X mirror and YZ arcs
// under a Y mirror. Straight moves, and runs with no mirror, never turn.
bool TurnsOver(const Move& move, int mirrored)
{
    if (!move.arc || mirrored < 0)
        return false;
    return move.plane == PLANE_XY || move.plane == (mirrored == 0 ? PLANE_XZ : PLANE_YZ);
}

// Each factory configures one transformation and returns it through the base class, so every
// case's make has the same type.
std::unique_ptr<DoMathBase> Simple(int operation, double operand, std::vector<int> letters)
{
    auto math = std::make_unique<DoMathSimple>();
    math->SetOperation(operation);
    math->SetOperand(operand);
    math->SetLetters(letters);
    return math;
}

std::unique_ptr<DoMathBase> Rotation(double degrees, int plane, DoMathRotate::Point centre)
{
    auto math = std::make_unique<DoMathRotate>();
    math->SetAngle(degrees);
    math->SetPlane(plane);
    math->SetCentre(centre);
    return math;
}

std::unique_ptr<DoMathBase> Mirror(int axis, double centre)
{
    auto math = std::make_unique<DoMathMirror>();
    math->SetAxis(axis);
    math->SetCentre(centre);
    return math;
}

std::unique_ptr<DoMathBase> Units(bool toInch)
{
    auto math = std::make_unique<DoMathUnits>();
    math->SetToInch(toInch);
    return math;
}

std::unique_ptr<DoMathBase> Renumber(long long start, long long step, bool all)
{
    auto math = std::make_unique<DoMathRenumber>();
    math->SetNumbers(start, step);
    math->SetNumberingAll(all);
    return math;
}

// A turn about (c1, c2) of the plane's two coordinates (first, second):
// X and Y, or Z and Y as the rotation counts the YZ plane.
Map Turn(double degrees, int first, int second, double c1, double c2)
{
    // For 90 degrees about (0, 0), the point first 1, second 0 goes to first 0, second 1; the
    // third coordinate is copied unchanged.
    const double a = degrees * 3.14159265358979323846 / 180.0;
    return [=](const Coords& p) {
        Coords r = p;
        r[first] = c1 + std::cos(a) * (p[first] - c1) - std::sin(a) * (p[second] - c2);
        r[second] = c2 + std::sin(a) * (p[first] - c1) + std::cos(a) * (p[second] - c2);
        return r;
    };
}

// Only the two G19 arcs of kArcs, with their rapids. The last test shows an arc outside the
// rotation's plane being refused, so a YZ turn of kArcs would be refused too.
const char kYZArcs[] = "G21 G90 F100\n"
                       "G0 X-11.515080 Y-22.450167 Z16.199912\n"
                       "G19 G3 (164 90) J9.659258 K-2.588190 X-14.515080 Y-12.790909 Z23.611722\n"
                       "G0 X13.284514 Y-5.826052 Z8.781664\n"
                       "G19 G2 (45 270) J-7.071068 K-7.071068 X14.284514 Y-12.897120 Z-8.289404\n"
                       "M2\n";

// Arcs in all three planes, as the corpus program tort.ngc draws them.
const char kArcs[] = "G21 G90 F100\n"
                     "G0 X-11.515080 Y-22.450167 Z16.199912\n"
                     "G19 G3 (164 90) J9.659258 K-2.588190 X-14.515080 Y-12.790909 Z23.611722\n"
                     "G0 X-7.720852 Y-1.496680 Z11.111722\n"
                     "G18 G3 F980 (75 45) I-1.811733 K-6.761481 X-4.582837 Y-3.996680 Z9.299989\n"
                     "G1 X-0.582837 Y0.003320 Z12.299989\n"
                     "G18 G2 F800 (90 119) I-0.000000 K-4.000000 X2.881264 Y-1.996680 Z6.299989\n"
                     "G0 X6.881264 Y-2.996680 Z6.299989\n"
                     "G18 G3 (29 300) I-5.196152 K-3.000000 X-3.511041 Y-4.496680 Z6.299989\n"
                     "G19 G3 (14 45) J-8.693332 K-2.329371 X1.488959 Y-6.826052 Z10.334578\n"
                     "G18 G3 F220 (164 90) I5.795555 K-1.552914 X13.284514 Y-5.826052 Z8.781664\n"
                     "G19 G2 (45 270) J-7.071068 K-7.071068 X14.284514 Y-12.897120 Z-8.289404\n"
                     "G17 G3 F970 (0 150) I-7.000000 J-0.000000 X1.222336 Y-9.397120 Z-3.789404\n"
                     "M2\n";

// Lines that address the machine, offsets or tool lengths, between moves.
const char kMachineLines[] = "G21 G90 G17 G0\n"
                             "G43 H1 Z50\n"
                             "G0 Z5\n"
                             "G0 X20 Y5\n"
                             "G1 Z-1 F100\n"
                             "G2 X10 Y15 I-10 J0\n"
                             "G91 G1 X5 (X5)\n"
                             "G90 G53 G0 Z0\n"
                             "G91 G28 Z0\n"
                             "G90 G49 Z20\n"
                             "G0 X20\n"
                             "G91 G3 X-10 Y10 I-10 J0\n"
                             "M2\n";

// Arc centres as positions and as offsets, incremental moves and radii.
const char kArcModes[] = "G21 G90 G17 F100\n"
                         "G0 X1 Y2\n"
                         "G90.1 G2 X11 Y2 I6 J2\n"
                         "G91.1 G91 G3 X-5 Y5 I-5 J0\n"
                         "G90 G18 G2 X2 Z-4 I-2 K-2\n"
                         "G17 G3 X12 Y7 R6 (R6)\n"
                         "G19 G2 Y9 Z-2 J1 K1\n"
                         "M2\n";

// Canned cycles, arcs by radius and by centre, a rotary axis and an
// incremental move in millimetres. (The interpreter reads a G83 peck
// depth Q in millimetres whatever the units, so no G83 here.)
const char kCycles[] = "G21 G90 G17 G94 F200\n"
                       "G0 X0 Y0 Z5\n"
                       "G81 X10 Y10 Z-3 R2 F100\n"
                       "X20\n"
                       "G82 X30 Y10 Z-8 R2 P0.5\n"
                       "G80\n"
                       "G0 Z5 S1000 T2\n"
                       "G2 X40 Y10 R6\n"
                       "G3 X30 Y10 I-5 J0 A45\n"
                       "G91 G1 X-5 Y-2.5\n"
                       "M2\n";

// An inch program with a seven-decimal X, an arc and a canned cycle, both for conversion to
// millimetres and for a conversion to inches that must leave it alone.
const char kInchProgram[] = "G20 G90 G17 F10\n"
                            "G0 X0.1234567 Y1 Z0.2\n"
                            "G2 X1.1234567 Y1 I0.5 J0\n"
                            "G81 X2 Y2 Z-0.1 R0.1\n"
                            "G80\n"
                            "M2\n";

// N with leading zeros, an N inside a comment line and inside a trailing comment, an unnumbered
// move, a blank line and an unnumbered last line.
const char kNumbered[] = "N5 G21 G90 F100\n"
                         "N7 G0 X1 Y1\n"
                         "(N3 G1 X9)\n"
                         "G1 X2\n"
                         "\n"
                         "N0009 G1 Y3 (N4)\n"
                         "M2\n";

TEST(TransformRoundTrip, MotionNumbersAndUntouchedText)
{
    // Used where the text changes but the motion, measured in the interpreter's units, must not.
    const Map same = [](const Coords& p) { return p; };
    // A point at distance d on one side of c goes to distance d on the other side (2c - x): about
    // 10, X0 goes to X20.
    const auto mirrorX = [](double c) { return [c](const Coords& p) { return Coords(2 * c - p.x, p.y, p.z); }; };
    const auto mirrorY = [](double c) { return [c](const Coords& p) { return Coords(p.x, 2 * c - p.y, p.z); }; };
    const RoundTripCase cases[] = {
        {"no-op add 0",
         kArcs,
         [] {
             // Adding 0 to every length letter leaves each number as written, even I-0.000000, so
             // every line must come back byte for byte.
             return Simple(DoMathSimple::OP_ADD, 0, {PARAM_X, PARAM_Y, PARAM_Z, PARAM_I, PARAM_J, PARAM_K, PARAM_R});
         },
         same,
         "",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"arcs moved in Y",
         kArcs,
         [] { return Simple(DoMathSimple::OP_ADD, 10.25, {PARAM_Y}); },
         [](const Coords& p) { return Coords(p.x, p.y + 10.25, p.z); },
         "Y",
         {0, 13}},
        {"numbers of many digits",
         "G1 X1234.5678 Y12345.678 F100\nG1 X0.3\nM2\n",
         [] {
             // Multiplying by 1 likewise keeps long numbers such as Y12345.678 as written.
             return Simple(DoMathSimple::OP_MULTIPLY, 1.0, {PARAM_X, PARAM_Y});
         },
         same,
         "",
         {0, 1, 2}},
        {"tiny results",
         "G1 X0.3 Y1 F100\nG1 X12345.678 Y2\nM2\n",
         [] { return Simple(DoMathSimple::OP_MULTIPLY, 0.00001, {PARAM_X}); },
         [](const Coords& p) { return Coords(p.x * 0.00001, p.y, p.z); },
         "X",
         {2}},
        {"expression near zero",
         "G1 X0.3 Y1 F100\nG1 Y2\nG1 X1.3\nM2\n",
         [] {
             // On X0.3 the expression leaves a double within rounding of zero, which must be
             // written as a plain X0. Lines without X stay byte for byte.
             auto math = std::make_unique<DoMathExpression>();
             math->SetExpression(PARAM_X, "X-0.1-0.2");
             return std::unique_ptr<DoMathBase>(std::move(math));
         },
         [](const Coords& p) { return Coords(p.x - 0.3, p.y, p.z); },
         "X",
         {1, 3}},
        {"inch decimals",
         "G20 G1 X1.2345678 Y0.5 F10\nG1 X-0.0000004\nM2\n",
         [] { return Simple(DoMathSimple::OP_ADD, 0.00000015, {PARAM_X}); },
         [](const Coords& p) { return Coords(p.x + 0.00000015 * 25.4, p.y, p.z); },
         "X",
         {2},
         25.4},
        {"rotation past machine lines",
         kMachineLines,
         [] {
             // Turning 30 degrees about X10 Y5 rewrites the XY positions and arc offsets. Z-only
             // lines keep their text.
             return Rotation(30, DoMathRotate::PLANE_XY, {10, 5, 0});
         },
         Turn(30, 0, 1, 10, 5),
         "XYIJ",
         {0, 1, 2, 4, 7, 8, 9, 12},
         1.0,
         {1, 2, 3}},
        {"rotation of G19 arcs in their plane",
         kYZArcs,
         [] {
             // The rotation's centre {0, 1, 2} is X0 Y1 Z2, so the expected map takes Z (index 2)
             // as first and Y as second, about Z2 Y1.
             return Rotation(-70, DoMathRotate::PLANE_YZ, {0, 1, 2});
         },
         Turn(-70, 2, 1, 2, 1),
         "YZJK",
         {0, 5}},
        {"mirror in X of arcs in three planes",
         kArcs,
         [] { return Mirror(DoMathMirror::MIRROR_X, 10); },
         mirrorX(10),
         "XIG",
         {0, 13},
         1.0,
         {},
         0},
        {"mirror in Y of arcs in three planes",
         kArcs,
         [] { return Mirror(DoMathMirror::MIRROR_Y, -3.5); },
         mirrorY(-3.5),
         "YJG",
         {0, 13},
         1.0,
         {},
         1},
        {"mirror in X past machine lines",
         kMachineLines,
         [] { return Mirror(DoMathMirror::MIRROR_X, 10); },
         mirrorX(10),
         "XIG",
         {0, 1, 2, 4, 7, 8, 9, 12},
         1.0,
         {1, 2, 3},
         0},
        {"mirror in X of arc centre modes",
         kArcModes,
         [] { return Mirror(DoMathMirror::MIRROR_X, 0.5); },
         mirrorX(0.5),
         "XIG",
         {0, 6, 7},
         1.0,
         {},
         0},
        {"mirror in Y of arc centre modes",
         kArcModes,
         [] { return Mirror(DoMathMirror::MIRROR_Y, 0); },
         mirrorY(0),
         "YJG",
         {0, 4, 7},
         1.0,
         {},
         1},
        {"mirror in X of cycles",
         kCycles,
         [] { return Mirror(DoMathMirror::MIRROR_X, 0); },
         mirrorX(0),
         "XIG",
         {0, 5, 6, 10},
         1.0,
         {},
         0},
        {"millimetres to inches", kCycles, [] { return Units(true); }, same, "XYZIJKRQFG", {5, 10}, 25.4},
        {"millimetres to inches with arc modes", kArcModes, [] { return Units(true); }, same, "XYZIJKRQFG", {7}, 25.4},
        {"inches to millimetres", kInchProgram, [] { return Units(false); }, same, "XYZIJKRQFG", {4, 5}, 25.4},
        {"already in inches", kInchProgram, [] { return Units(true); }, same, "", {0, 1, 2, 3, 4, 5}, 25.4},
        {"renumbered", kNumbered, [] { return Renumber(10, 10, false); }, same, "N", {2, 3, 4, 6}},
        {"every line numbered", kNumbered, [] { return Renumber(100, 5, true); }, same, "N", {2, 4}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh transformation for each case, so no setting or state carries over.
        std::unique_ptr<DoMathBase> math = c.make();
        const std::string output = TransformWhole(c.program, *math);

        std::vector<std::string> errors;
        const std::vector<Move> before = Motion(c.program, errors);
        // gtest builds the streamed message only on failure, so errors[0] is read only when an
        // error exists.
        ASSERT_TRUE(errors.empty()) << errors[0];
        const std::vector<Move> after = Motion(output, errors);
        EXPECT_TRUE(errors.empty()) << errors[0] << "\n" << output;
        ASSERT_EQ(after.size(), before.size()) << output;
        // With unit 25.4 the tolerance is 2.54e-5 in the interpreter's unit, which is 1e-6 inch.
        const double tolerance = 1e-6 * c.unit;
        for (size_t i = 0; i < before.size(); ++i) {
            // Moves on unmoved lines are compared with their original ends; arc centres always go
            // through map.
            const Coords end = c.unmoved.count(before[i].line) ? before[i].end : c.map(before[i].end);
            EXPECT_EQ(after[i].arc, before[i].arc);
            // An arc in a plane holding the mirrored axis must come back with the opposite
            // rotation sign.
            EXPECT_EQ(after[i].rotation, TurnsOver(before[i], c.mirrored) ? -before[i].rotation : before[i].rotation)
                << "line " << before[i].line;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(after[i].end[axis], end[axis], tolerance) << "line " << before[i].line << "\n" << output;
                if (before[i].arc) {
                    EXPECT_NEAR(after[i].centre[axis], c.map(before[i].centre)[axis], tolerance)
                        << "centre, line " << before[i].line << "\n"
                        << output;
                }
            }
        }

        const std::vector<std::string> in = Lines(c.program), out = Lines(output);
        // Equal line counts mean no line was added, dropped or merged.
        ASSERT_EQ(out.size(), in.size());
        for (size_t line = 0; line < in.size(); ++line) {
            if (c.keptLines.count(int(line))) {
                EXPECT_EQ(out[line], in[line]);
            }
            const std::vector<std::string> inWords = Words(in[line]);
            // Each input word can excuse one identical output word. Any other output word was
            // newly written and must be plain decimal. For example, if X1 appears twice in and
            // three times out, the third X1 is checked.
            std::multiset<std::string> written(inWords.begin(), inWords.end());
            std::vector<std::string> kept, keptBefore;
            for (const std::string& word : Words(out[line])) {
                const auto found = written.find(word);
                if (found != written.end())
                    written.erase(found);
                else
                    EXPECT_TRUE(IsPlainDecimal(word)) << word << " in " << out[line];
                // Words whose upper-cased letter is not in changing are gathered from both sides
                // and must match in text and order.
                if (!std::strchr(c.changing, std::toupper(word[0])))
                    kept.push_back(word);
            }
            for (const std::string& word : inWords)
                if (!std::strchr(c.changing, std::toupper(word[0])))
                    keptBefore.push_back(word);
            EXPECT_EQ(kept, keptBefore) << out[line];
        }
    }
}

TEST(TransformRoundTrip, ArcsOutsideThePlaneOfRotationAreRefused)
{
    // Turned in XY, a G19 arc would leave its plane, or turn the other way.
    for (const double degrees : {90.0, 180.0}) {
        std::unique_ptr<DoMathBase> math = Rotation(degrees, DoMathRotate::PLANE_XY, {});
        const TextTransformResult result = TransformText(kArcs, 0, 99, *math);
        EXPECT_EQ(result.status, TextTransformResult::FAILED);
        EXPECT_EQ(result.errorLine, 3);
        EXPECT_EQ(result.errorMessage, "An arc in another plane than the rotation's cannot be rotated.");
    }
    // A whole turn changes nothing.
    std::unique_ptr<DoMathBase> math = Rotation(360, DoMathRotate::PLANE_XY, {});
    // At 360 degrees the G19 arcs refused above pass, and every line comes back byte for byte.
    EXPECT_EQ(TransformWhole(kArcs, *math), kArcs);
}

} // namespace
