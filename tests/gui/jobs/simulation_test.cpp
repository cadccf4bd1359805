// The cutting simulation end to end: a real drawing, the simulation job on
// its thread, its progress reaching the page through the worker, and the
// panel's play, pause, stop, speed and position controls.
#include <gtest/gtest.h>

#include "controls/flatbutton.h"
#include "controls/flatslider.h"
#include "view_page_fixture.h"

using namespace Interpreter;
using namespace view_test;

namespace {

// A square of 100 mm cut at 600 mm/min: 0.5 mm per step at speed 1.
const char* const kSquare = "G21 G90 G94\n"
                            "G1 X0 Y0 Z0 F600\n"
                            "G1 X100\n"
                            "G1 Y100\n"
                            "G1 X0\n"
                            "G1 Y0\n"
                            "M2\n";

// Press looks up the panel's child window with this id and clicks it. A failed ASSERT here only
// returns from Press, so the calling test runs on.
void Press(TestViewPage& page, int id)
{
    auto* button = dynamic_cast<FlatButton*>(page.Panel()->FindWindow(id));
    ASSERT_NE(button, nullptr);
    button->Click();
}

// Enabled pumps events before reading IsEnabled, so the result shows the state the panel's idle
// handler last set.
bool Enabled(TestViewPage& page, int id)
{
    gui_test::Pump(30); // the buttons follow the state at idle time
    return page.Panel()->FindWindow(id)->IsEnabled();
}

// Each test starts with the 100 mm square already drawn and with no position reports recorded.
// TearDown stops the worker so no job keeps running past the page.
class SimulationTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page->DrawProgram(WriteProgram("simulation_square.ngc", kSquare)));
        // There are five path points: the start at the origin and one for the end of each side.
        ASSERT_EQ(page->Canvas()->GetPath().size(), 5u);
        // Cleared so that positions holds only the reports that the test itself causes.
        page->positions.clear();
    }
    void TearDown() override { page->TheWorker().Stop(); }

    // Waits for n more progress reports.
    bool WaitForSteps(size_t n, int timeout_ms = 10000)
    {
        // The target counts from the reports already present, so earlier ones do not count. A
        // timeout returns false, and the callers assert on that.
        const size_t target = page->positions.size() + n;
        return gui_test::WaitFor([&] { return page->positions.size() >= target; }, timeout_ms);
    }

    // Each test gets its own page, made before SetUp runs.
    PagePtr page = MakePage();
};

} // namespace

// At speed 10 each step is 5 mm, so reports on the first side carry lengths 5, 10, 15 and so on,
// all with index 0.
TEST_F(SimulationTest, ProgressReachesThePageAndPauseResumeStopWork)
{
    page->TheWorker().ChangeSimulationSpeed(10); // 5 mm per step
    EXPECT_TRUE(Enabled(*page, View3DPanel::ID_PLAY));
    EXPECT_FALSE(Enabled(*page, View3DPanel::ID_STOP));

    Press(*page, View3DPanel::ID_PLAY);
    ASSERT_TRUE(WaitForSteps(3));
    EXPECT_TRUE(page->TheWorker().IsSimulating());
    // The first report is one step along the first side: 5 mm from the origin towards X100, so x
    // is 5.
    const Position& first = page->positions.front();
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.length, 5);
    EXPECT_FLOAT_EQ(first.point.x, 5.0f);
    // The canvas and the slider both follow the latest report: its segment index and its length
    // along the path.
    EXPECT_EQ(page->Canvas()->GetSimulatedIndex(), page->positions.back().index);
    EXPECT_EQ(page->Panel()->GetPositionSlider()->GetValue(), page->positions.back().length);
    EXPECT_TRUE(Enabled(*page, View3DPanel::ID_PAUSE));
    EXPECT_FALSE(Enabled(*page, View3DPanel::ID_PLAY));
    EXPECT_TRUE(Enabled(*page, View3DPanel::ID_STOP));

    Press(*page, View3DPanel::ID_PAUSE);
    EXPECT_TRUE(page->TheWorker().IsSimulationPaused());
    // Counted at the press, so the check after pumping can allow for reports already under way.
    const size_t pressed_at = page->positions.size();
    gui_test::Pump(500);
    // A report already queued and the step under way may still arrive, no
    // more.
    const size_t paused_at = page->positions.size();
    EXPECT_LE(paused_at, pressed_at + 2) << "the paused simulation went on";
    gui_test::Pump(300);
    // The second pump shows that, once things settle, no report comes at all.
    EXPECT_EQ(page->positions.size(), paused_at) << "the paused simulation went on";
    EXPECT_TRUE(Enabled(*page, View3DPanel::ID_PLAY));
    EXPECT_FALSE(Enabled(*page, View3DPanel::ID_PAUSE));

    // For example, if the run was paused at 20 mm, the first report after play must be 25 mm, not
    // 5 mm from a fresh start.
    const int length_at_pause = page->positions.back().length;
    Press(*page, View3DPanel::ID_PLAY); // resumes where the tool stood
    ASSERT_TRUE(WaitForSteps(2));
    // positions[paused_at] is the first report that arrived after resuming.
    EXPECT_EQ(page->positions[paused_at].length, length_at_pause + 5);

    // Stop also ends a paused simulation.
    Press(*page, View3DPanel::ID_PAUSE);
    // Stop clears the simulating state at once, but its final report reaches the page only through
    // the event loop, hence the pump.
    Press(*page, View3DPanel::ID_STOP);
    EXPECT_FALSE(page->TheWorker().IsSimulating());
    gui_test::Pump(100);
    EXPECT_EQ(page->Canvas()->GetSimulatedIndex(), -1);
    EXPECT_EQ(page->Panel()->GetPositionSlider()->GetValue(), 0);
    // The closing report carries index -1, and with it the canvas index goes back to -1 and the
    // slider to 0.
    EXPECT_EQ(page->positions.back().index, -1);

    // Play after stop starts at the beginning again.
    page->positions.clear();
    Press(*page, View3DPanel::ID_PLAY);
    ASSERT_TRUE(WaitForSteps(1));
    // A fresh run's first report is one step from the start, as in the first run.
    EXPECT_EQ(page->positions.front().length, 5);
}

// Speed 50 gives 25 mm steps. The perimeter of 400 mm is covered in reports at 25, 50 … 400,
// followed by a closing report.
TEST_F(SimulationTest, RunsToTheEndAndGivesTheWholePathBack)
{
    page->TheWorker().ChangeSimulationSpeed(50); // 25 mm per step
    Press(*page, View3DPanel::ID_PLAY);
    // The whole run takes 16 steps, hence the longer timeout.
    ASSERT_TRUE(gui_test::WaitFor([&] { return !page->TheWorker().IsSimulating(); }, 15000));
    gui_test::Pump(100);

    ASSERT_GE(page->positions.size(), 3u);
    const Position& last = page->positions.back();
    EXPECT_EQ(last.index, -1);
    EXPECT_EQ(last.length, -1);
    // The closing report's point is the path's end, back at the origin after the fourth side.
    EXPECT_FLOAT_EQ(last.point.x, 0.0f);
    EXPECT_FLOAT_EQ(last.point.y, 0.0f);
    EXPECT_EQ(last.point.line, 6) << "the last point's line, for the editor";
    const Position& before = page->positions[page->positions.size() - 2];
    EXPECT_EQ(before.length, 400);
    // The bound i + 1 < size leaves out the closing report, whose length is -1, so only real steps
    // are compared.
    for (size_t i = 1; i + 1 < page->positions.size(); ++i)
        EXPECT_EQ(page->positions[i].length - page->positions[i - 1].length, 25) << i;

    // Running to the end resets the canvas and the slider just as Stop does.
    EXPECT_EQ(page->Canvas()->GetSimulatedIndex(), -1);
    EXPECT_EQ(page->Panel()->GetPositionSlider()->GetValue(), 0);
}

// The sides span 0–100, 100–200, 200–300 and 300–400 mm, so 250 falls in segment 2.
TEST_F(SimulationTest, PlayStartsAtTheSegmentChosenWithTheSlider)
{
    page->TheWorker().ChangeSimulationSpeed(10);
    // 250 mm lies on the third side, which starts at 200 mm.
    page->Panel()->GetPositionSlider()->DoAction("thumbmove", 250);
    ASSERT_EQ(page->Canvas()->GetSimulatedIndex(), 2);
    // Cleared after the slider move so that front() is the run's first report.
    page->positions.clear();

    Press(*page, View3DPanel::ID_PLAY);
    ASSERT_TRUE(WaitForSteps(1));
    EXPECT_EQ(page->positions.front().index, 2);
    // 205 is the start of segment 2 (200 mm) plus one 5 mm step. Play thus starts at the beginning
    // of the chosen segment, not at 250.
    EXPECT_EQ(page->positions.front().length, 205);
}

TEST_F(SimulationTest, SpeedChangeTakesEffectWhileRunning)
{
    page->TheWorker().ChangeSimulationSpeed(2); // 1 mm per step
    Press(*page, View3DPanel::ID_PLAY);
    ASSERT_TRUE(WaitForSteps(3));
    // positions[2] and positions[1] are both from the 1 mm phase, two steps after the start.
    EXPECT_EQ(page->positions[2].length - page->positions[1].length, 1);

    page->TheWorker().ChangeSimulationSpeed(40); // 20 mm per step
    // Kept only for the failure message.
    const size_t changed_at = page->positions.size();
    ASSERT_TRUE(WaitForSteps(4));
    const size_t n = page->positions.size();
    // Only the last two reports are compared, because reports queued before the change may still
    // carry the old step size.
    EXPECT_EQ(page->positions[n - 1].length - page->positions[n - 2].length, 20) << "changed at " << changed_at;
}

TEST_F(SimulationTest, MovingTheSliderStopsTheSimulationAndKeepsThePosition)
{
    page->TheWorker().ChangeSimulationSpeed(5);
    Press(*page, View3DPanel::ID_PLAY);
    ASSERT_TRUE(WaitForSteps(2));

    // A slider move while running stops the run before it sets the new position.
    page->Panel()->GetPositionSlider()->DoAction("thumbmove", 300);
    EXPECT_FALSE(page->TheWorker().IsSimulating());
    gui_test::Pump(200); // nothing of the stopped run may come after
    // At exactly 300 mm the canvas shows segment 2 at its end point (0, 100). A length on a side's
    // boundary thus belongs to the side it ends.
    EXPECT_EQ(page->Canvas()->GetSimulatedIndex(), 2);
    EXPECT_FLOAT_EQ(page->Canvas()->GetSimulatedPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(page->Canvas()->GetSimulatedPoint().y, 100.0f);
    EXPECT_EQ(page->Panel()->GetPositionSlider()->GetValue(), 300);
}

// This test has no fixture, so the page has a file but no path yet. Play must start a drawing
// first and then simulate it.
TEST(Simulation, PlayWithoutAPathDrawsFirstThenSimulates)
{
    PagePtr page = MakePage();
    page->file = WriteProgram("simulation_draw_first.ngc", kSquare);
    page->TheWorker().ChangeSimulationSpeed(50);
    Press(*page, View3DPanel::ID_PLAY);
    // The timeout covers both the drawing and two simulation steps.
    ASSERT_TRUE(gui_test::WaitFor([&] { return page->positions.size() >= 2; }, 20000));
    EXPECT_TRUE(page->HasOutput("Drawing completed"));
    EXPECT_EQ(page->Canvas()->GetPath().size(), 5u);
    // This test has no TearDown, so the worker is stopped by hand.
    page->TheWorker().Stop();
}

TEST(Simulation, PathOfOnePointEndsAtOnceWithoutReports)
{
    PagePtr page = MakePage();
    TrackPath path;
    path.push_back(TrackPoint());
    // A single default point gives a path with no length to move along.
    page->Canvas()->TakePath(path, Coords(0, 0, 0), Coords(1, 1, 1));
    page->TheWorker().Simulate();
    ASSERT_TRUE(gui_test::WaitFor([&] { return !page->TheWorker().IsSimulating(); }));
    gui_test::Pump(100);
    EXPECT_TRUE(page->positions.empty());
}
