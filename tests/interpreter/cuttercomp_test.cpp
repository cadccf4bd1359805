// Cutter radius compensation: the released path keeps exactly the tool
// radius from the programmed contour, the executor lags one move behind,
// and the refusals leave the queue sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "program_runner.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TOOL_RADIUS = 3.0; // D0: half of the table's 6.0

struct Point {
    double x, y;
};
Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}
Point operator*(double k, Point a)
{
    return {k * a.x, k * a.y};
}
double norm(Point v)
{
    return std::hypot(v.x, v.y);
}
double angle_of(Point v)
{
    return std::atan2(v.y, v.x);
}

// Angle from a to b about a centre in the turning direction, in (0, 2 pi].
double sweep(double from, double to, bool ccw)
{
    double s = ccw ? to - from : from - to;
    while (s <= 1e-12)
        s += 2 * PI;
    while (s > 2 * PI + 1e-12)
        s -= 2 * PI;
    return ccw ? s : -s;
}

// A piece of a contour: a segment, or an arc with its centre.
struct Piece {
    bool arc = false;
    Point a, b, centre;
    bool ccw = true;

    Point at(double t) const
    {
        if (!arc)
            return a + t * (b - a);
        const double a0 = angle_of(a - centre);
        const double s = sweep(a0, angle_of(b - centre), ccw);
        const double r = norm(a - centre);
        return centre + r * Point{std::cos(a0 + t * s), std::sin(a0 + t * s)};
    }

    double distance(Point p) const
    {
        if (!arc) {
            const Point d = b - a;
            double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
            t = std::max(0.0, std::min(1.0, t));
            return norm(p - at(t));
        }
        const double a0 = angle_of(a - centre);
        const double s = sweep(a0, angle_of(b - centre), ccw);
        const double to_p = sweep(a0, angle_of(p - centre), ccw);
        if (std::fabs(to_p) <= std::fabs(s) || std::fabs(to_p - 2 * PI * (ccw ? 1 : -1)) < 1e-12)
            return std::fabs(norm(p - centre) - norm(a - centre));
        return std::min(norm(p - a), norm(p - b));
    }

    Piece reversed() const { return Piece{arc, b, a, centre, !ccw}; }
};

// Records the released moves with full precision (plane XY).
class PathRecorder : public ExecutorView {
public:
    struct Move {
        int line;
        bool rapid;
        Piece piece;
    };

    explicit PathRecorder(ILogger* logger) : ExecutorView(logger, 200, 400) {}

    void straight_feed(const Coords& t) override { add(false, {t.x, t.y}, nullptr); }
    void straight_traverce(const Coords& t) override { add(true, {t.x, t.y}, nullptr); }
    void arc_feed(const GCodeSettings&, const double& e1, const double& e2, const double& c1, const double& c2,
                  int rotation, const double&, const double&, const double&, const double&) override
    {
        const Point centre{c1, c2};
        add(false, {e1, e2}, &centre, rotation > 0);
    }

    std::vector<Move> moves;

private:
    void add(bool rapid, Point end, const Point* centre, bool ccw = true)
    {
        Piece p;
        p.a = last_;
        p.b = end;
        if (centre) {
            p.arc = true;
            p.centre = *centre;
            p.ccw = ccw;
        }
        moves.push_back({current_line(), rapid, p});
        last_ = end;
    }
    Point last_{0, 0};
};

struct PathRun {
    std::vector<PathRecorder::Move> moves;
    std::vector<std::string> errors;
};

PathRun run_path(const std::string& program)
{
    EnvironmentSimple env;
    env.add_tool_diameter(6.0);
    TempProgram file(program);
    RecordingLogger logger;
    PathRecorder recorder(&logger);
    GCodeInterpreter interp(&env, &recorder, &logger);
    PathRun run;
    if (!interp.open_file(file.path().c_str())) {
        run.errors.push_back("cannot open");
        return run;
    }
    interp.execute_file();
    run.moves = recorder.moves;
    for (const auto& m : logger.messages)
        if (m.level == LOG_ERROR)
            run.errors.push_back(std::to_string(m.line) + ": " + m.text);
    return run;
}

std::string number(double v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(12);
    s << v;
    return s.str();
}

// The G-code of a closed contour, starting with a straight edge.
std::string contour_code(const std::vector<Piece>& pieces)
{
    std::string code;
    for (const Piece& p : pieces) {
        if (p.arc)
            code += std::string(p.ccw ? "G3" : "G2") + " X" + number(p.b.x) + " Y" + number(p.b.y) + " I" +
                    number(p.centre.x - p.a.x) + " J" + number(p.centre.y - p.a.y) + "\n";
        else
            code += "G1 X" + number(p.b.x) + " Y" + number(p.b.y) + "\n";
    }
    return code;
}

// The contour broken into fine chords.
std::vector<Point> polygon(const std::vector<Piece>& pieces)
{
    std::vector<Point> poly;
    for (const Piece& piece : pieces)
        for (int i = 0; i < (piece.arc ? 2000 : 1); ++i)
            poly.push_back(piece.at(i / (piece.arc ? 2000.0 : 1.0)));
    return poly;
}

// Even-odd test against a polygon.
bool inside(const std::vector<Point>& poly, Point p)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

Piece line(Point a, Point b)
{
    return Piece{false, a, b, {0, 0}, true};
}
Piece arc(Point a, Point b, Point centre, bool ccw)
{
    return Piece{true, a, b, centre, ccw};
}

// Counter-clockwise contours that start and end at (10, 0) on the bottom edge.
std::vector<Piece> square()
{
    return {line({10, 0}, {20, 0}), line({20, 0}, {20, 20}), line({20, 20}, {0, 20}), line({0, 20}, {0, 0}),
            line({0, 0}, {10, 0})};
}

// A square whose right side bulges out in a half circle, whose top is a
// shallow arc and whose left side is bitten in by an arc: tangent joints,
// line/arc, arc/line and arc/arc corners.
std::vector<Piece> circle_and_lines()
{
    const Point top_centre{10, 20 - std::sqrt(300.0)};
    const Point bite_centre{-std::sqrt(125.0), 10};
    return {line({10, 0}, {20, 0}), arc({20, 0}, {20, 20}, {20, 10}, true), arc({20, 20}, {0, 20}, top_centre, true),
            arc({0, 20}, {0, 0}, bite_centre, false), line({0, 0}, {10, 0})};
}

// A square whose right side is an arc meeting its neighbours at corners.
std::vector<Piece> square_with_arc_side()
{
    return {line({10, 0}, {20, 0}), arc({20, 0}, {20, 20}, {16, 10}, true), line({20, 20}, {0, 20}),
            line({0, 20}, {0, 0}), line({0, 0}, {10, 0})};
}

std::vector<Piece> reversed(const std::vector<Piece>& pieces)
{
    std::vector<Piece> out;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        out.push_back(it->reversed());
    return out;
}

struct ContourCase {
    const char* name;
    std::vector<Piece> (*shape)();
    bool clockwise;
    int side;          // 41 left, 42 right
    int arcs_released; // programmed arcs plus the arcs rounding convex corners
};

class CompensatedContour : public ::testing::TestWithParam<ContourCase> {};

TEST_P(CompensatedContour, EveryMoveKeepsTheToolRadius)
{
    const ContourCase& c = GetParam();
    const std::vector<Piece> pieces = c.clockwise ? reversed(c.shape()) : c.shape();
    // Lead in along the first edge, so the entry move joins it tangentially.
    const std::string program = std::string("G0 X") + (c.clockwise ? "30" : "-10") + " Y0\n" + "G" +
                                std::to_string(c.side) + " D0 G1 X10 Y0 F100\n" + contour_code(pieces) + "G40\n" +
                                "G0 X10 Y-10\nM2\n";
    const int g40_line = 3 + static_cast<int>(pieces.size());
    PathRun run = run_path(program);
    ASSERT_EQ(run.errors, std::vector<std::string>{}) << program;

    // The tool is inside for left compensation on a counter-clockwise contour.
    const bool tool_inside = (c.side == 41) != c.clockwise;
    std::vector<PathRecorder::Move> compensated;
    for (size_t i = 2; i < run.moves.size(); ++i) // after the first traverse and the entry move
        if (run.moves[i].line <= g40_line)
            compensated.push_back(run.moves[i]);
    ASSERT_FALSE(compensated.empty());

    const std::vector<Point> poly = polygon(pieces);
    int arcs = 0;
    for (const auto& m : compensated) {
        EXPECT_FALSE(m.rapid);
        if (m.piece.arc) {
            ++arcs;
            EXPECT_NEAR(norm(m.piece.a - m.piece.centre), norm(m.piece.b - m.piece.centre), 1e-9);
        }
        for (int i = 0; i <= 40; ++i) {
            const Point p = m.piece.at(i / 40.0);
            double d = 1e300;
            for (const Piece& piece : pieces)
                d = std::min(d, piece.distance(p));
            ASSERT_NEAR(d, TOOL_RADIUS, 1e-7) << "move of line " << m.line << " at " << p.x << ", " << p.y << "\n"
                                              << program;
            ASSERT_EQ(inside(poly, p), tool_inside) << "at " << p.x << ", " << p.y;
        }
    }
    EXPECT_EQ(arcs, c.arcs_released);
    // The path closes where it started: at the offset of (10, 0).
    const Point start = compensated.front().piece.a, end = compensated.back().piece.b;
    EXPECT_NEAR(norm(end - start), 0, 1e-9);
    EXPECT_NEAR(start.y, tool_inside ? TOOL_RADIUS : -TOOL_RADIUS, 1e-12);
}

const ContourCase kContours[] = {
    {"SquareCcwLeftTrimsConcaveCorners", square, false, 41, 0},
    {"SquareCcwRightRoundsConvexCorners", square, false, 42, 4},
    {"SquareCwLeftRoundsConvexCorners", square, true, 41, 4},
    {"SquareCwRightTrimsConcaveCorners", square, true, 42, 0},
    {"ArcsCcwLeft", circle_and_lines, false, 41, 4},
    {"ArcsCcwRight", circle_and_lines, false, 42, 5},
    {"ArcsCwLeft", circle_and_lines, true, 41, 5},
    {"ArcsCwRight", circle_and_lines, true, 42, 4},
    {"ArcSideCcwLeft", square_with_arc_side, false, 41, 1},
    {"ArcSideCcwRight", square_with_arc_side, false, 42, 5},
    {"ArcSideCwLeft", square_with_arc_side, true, 41, 5},
    {"ArcSideCwRight", square_with_arc_side, true, 42, 1},
};

INSTANTIATE_TEST_SUITE_P(Compensation, CompensatedContour, ::testing::ValuesIn(kContours),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Compensation, ExecutorLagsOneMoveBehind)
{
    // The entry move waits in the queue until the next move settles its end;
    // the dwell of line 2 reaches the executor first.
    RunResult r = run_program("G41 D0 G1 X10 Y0 F100\nG4 P1\nG1 Y10\nG40\nG0 X0\nM2\n");
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{});
    EXPECT_EQ(r.moves(),
              (std::vector<std::string>{"1: set_feed_rate(100.0000)", "2: set_dwell(1)",
                                        "3: straight_feed(7.0000, 3.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                        "4: straight_feed(7.0000, 10.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                        "5: straight_traverce(0.0000, 10.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}));
}

struct CompCallCase {
    const char* name;
    const char* program;
    std::vector<std::string> calls; // without set_end_programm and set_feed_rate
};

class CompensationCalls : public ::testing::TestWithParam<CompCallCase> {};

TEST_P(CompensationCalls, ReleaseExactly)
{
    const CompCallCase& c = GetParam();
    RunResult r = run_program(c.program);
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{});
    EXPECT_EQ(r.motions(), c.calls);
}

const CompCallCase kCompCalls[] = {
    // G40 with nothing queued releases nothing and leaves the position alone.
    {"G40RightAfterG41",
     "G0 X5 Y5\nG41 D0\nG40\nG91 G0 X1\nM2\n",
     {"1: straight_traverce(5.0000, 5.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "4: straight_traverce(6.0000, 5.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"G40WithoutCompensation",
     "G0 X5 Y5\nG40\nG0 Y1\nM2\n",
     {"1: straight_traverce(5.0000, 5.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(5.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // Words left out and incremental words count from the programmed contour.
    {"IncrementalFollowsTheContour",
     "G41 D0 G1 X10 Y0 F100\nG91 Y10\nX-10\nG40\nG90 G0 X0 Y0\nM2\n",
     {"2: straight_feed(7.0000, 3.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_feed(7.0000, 7.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "4: straight_feed(0.0000, 7.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "5: straight_traverce(0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // A move along Z alone keeps the offset point and is settled with the move before it.
    {"PlungeKeepsTheOffset",
     "G41 D0 G1 X10 Y0 F100\nZ-1\nY10\nG40\nM2\n",
     {"3: straight_feed(7.0000, 3.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_feed(7.0000, 3.0000, -1.0000, 0.0000, 0.0000, 0.0000)",
      "4: straight_feed(7.0000, 10.0000, -1.0000, 0.0000, 0.0000, 0.0000)"}},
    // A convex corner between rapids is passed straight, there is no circular rapid.
    {"RapidsRoundCornersStraight",
     "G42 D0 G0 X10 Y0\nY10\nG40\nM2\n",
     {"2: straight_traverce(10.0000, -3.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: straight_traverce(13.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(13.0000, 10.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // The entry arc runs from the start onto the offset end of the programmed arc.
    {"EntryArcInsideTheCircle",
     "G41 D0 G3 X20 Y0 R10 F100\nG40\nM2\n",
     {"2: arc_feed(17.0000, 0.0000, 8.5000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"EntryArcOutsideTheCircle",
     "G42 D0 G3 X20 Y0 I10 J0 F100\nG40\nM2\n",
     {"2: arc_feed(23.0000, 0.0000, 11.5000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    // G41.1 takes the diameter from D; a negative one swaps the side.
    {"DiameterFromTheWord",
     "G41.1 D-4 G1 X10 Y0 F100\nG40\nM2\n",
     {"2: straight_feed(10.0000, -2.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
    {"CompensationInXZ",
     "G18 G41 D0 G1 Z10 X0 F100\nG40\nM2\n",
     {"2: straight_feed(3.0000, 0.0000, 10.0000, 0.0000, 0.0000, 0.0000)"}},
    // M2 flushes the queue.
    {"EndOfProgramFlushes",
     "G41 D0 G1 X10 Y0 F100\nM2\n",
     {"2: straight_feed(10.0000, 3.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}},
};

INSTANTIATE_TEST_SUITE_P(Compensation, CompensationCalls, ::testing::ValuesIn(kCompCalls),
                         [](const auto& info) { return std::string(info.param.name); });

struct CompError {
    const char* program;
    const char* error; // "line: text"
};

class CompensationRefusals : public ::testing::TestWithParam<CompError> {};

TEST_P(CompensationRefusals, Report)
{
    RunResult r = run_program(GetParam().program);
    ASSERT_FALSE(r.errors_text().empty()) << GetParam().program;
    EXPECT_EQ(r.errors_text().front(), GetParam().error) << GetParam().program;
}

const CompError kCompErrors[] = {
    {"G41 D0 G1 X3 Y0 F100\nM2\n", "1: Length of cutter compensation entry move is not greater than the tool radius"},
    {"G41 D0 G1 X2 Y2 F100\nM2\n", "1: Length of cutter compensation entry move is not greater than the tool radius"},
    {"G41 D0 G3 X2 Y0 R1 F100\nM2\n", "1: Radius of cutter compensation entry arc is not greater than the tool radius"},
    {"G41 D0 G3 X5 Y0 R3 F100\nM2\n", "1: Tool radius must be less than arc radius with comp"},
    {"G41 D0 G1 X10 Y0 F100\nG3 X10 Y4 R2\nM2\n", "2: Tool radius must be less than arc radius with comp"},
    {"G19 G41 D0\nM2\n", "1: Cutter radius compensation allowed only in XY, XZ planes"},
    {"G41 D0\nG42 D0\nM2\n", "2: Cannot turn cutter radius comp on when on"},
    {"G41.1\nM2\n", "1: G41.1 with no D word"},
    {"G42.1 D2 L1\nM2\n", "1: G42.1 with L word, but plane is not G18"},
    {"G41 D-1\nM2\n", "1: Negative D word tool radius index used"},
    // A slot narrower than the tool: the bottom of the slot would run backwards.
    {"G41 D0 G1 X10 Y0 F100\nX20\nY-10\nX22\nY0\nX30\nG40\nM2\n",
     "5: Straight feed in concave corner cannot be reached by the tool without gouging"},
    {"G41 D0 G0 X10 Y0\nX20\nY-10\nX22\nY0\nG40\nM2\n",
     "5: Straight traverse in concave corner cannot be reached by the tool without gouging"},
    // A round-bottomed slot narrower than the tool.
    {"G41 D0 G1 X10 Y0 F100\nX20\nY-10\nG3 X22 Y-10 R1\nM2\n", "4: Tool radius must be less than arc radius with comp"},
    // A pocket corner rounded tighter than the tool.
    {"G41 D0 G1 X10 Y0 F100\nX20\nG3 X16 Y4 R4\nM2\n",
     "3: Arc move in concave corner cannot be reached by the tool without gouging"},
};

INSTANTIATE_TEST_SUITE_P(Compensation, CompensationRefusals, ::testing::ValuesIn(kCompErrors));

TEST(Compensation, RefusedCornerLeavesTheQueueWhole)
{
    // The slot's bottom cannot be reached; the line fails, and every move
    // queued before it is still released exactly once afterwards.
    RunResult r = run_program("G41 D0 G1 X10 Y0 F100\nX20\nY-10\nX22\nY0\nX40 Y-10\nG40\nM2\n");
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{
                                   "5: Straight feed in concave corner cannot be reached by the tool without gouging"});
    std::vector<std::string> feeds;
    for (const std::string& call : r.moves())
        if (call.find("straight_feed") != std::string::npos || call.find("arc_feed") != std::string::npos)
            feeds.push_back(call);
    EXPECT_EQ(feeds, (std::vector<std::string>{
                         "2: straight_feed(10.0000, 3.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                         "3: straight_feed(20.0000, 3.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                         "3: arc_feed(23.0000, 0.0000, 20.0000, 0.0000, -1, 0.0000, 0.0000, 0.0000, 0.0000)",
                         "4: straight_feed(23.0000, -7.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                         "6: straight_feed(22.0000, -7.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                         "7: straight_feed(40.0000, -7.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}));
}

TEST(Compensation, FailedReleaseKeepsCompensationOn)
{
    // In plane YZ the queue cannot be settled: G40 and M2 fail and keep the
    // queue; back in XY, G40 releases each queued move once.
    RunResult r = run_program("G41 D0 G1 X10 Y0 F100\nZ-1\nG19\nG40\nM2\nG17\nG40\nG0 X0\nM2\n");
    EXPECT_EQ(r.errors_text(), (std::vector<std::string>{"4: Unsupported plane in cutter compensation",
                                                         "5: Unsupported plane in cutter compensation"}));
    EXPECT_EQ(r.moves(),
              (std::vector<std::string>{"1: set_feed_rate(100.0000)",
                                        "7: straight_feed(10.0000, 3.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                        "7: straight_feed(10.0000, 3.0000, -1.0000, 0.0000, 0.0000, 0.0000)",
                                        "8: straight_traverce(0.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000)"}));
    EXPECT_EQ(r.settings.comp_side, 0);
    EXPECT_EQ(r.result_code, RESULT_END_M2);
}

} // namespace
