// The flat themed scroll bar and slider, in real windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/themecolour.h"
#include "controls/flatscrollbar.h"
#include "controls/flatslider.h"
#include "flat_fixture.h"

using flat_test::AssertCapture;
using flat_test::FlatControlsTest;
using flat_test::Look;
using flat_test::RecordScrollEvents;
using flat_test::ScrollRecord;
using flat_test::SendMouse;
using theme_test::Colours;
using theme_test::CountColour;
using theme_test::Hex;
using theme_test::OpaqueColours;
using theme_test::PixelHex;
using theme_test::Render;
using theme_test::ThemeScope;

namespace {

// ---- FlatScrollBar ----------------------------------------------------------

class FlatScrollBarTest : public FlatControlsTest {
protected:
    // A plain target window records every scroll event sent to it; the vertical bar (orientation
    // 0) scrolls that target and sits at x 200, y 10, 10 wide and 100 tall, which fixes the pixel
    // geometry the tests rely on.
    void SetUp() override
    {
        FlatControlsTest::SetUp();
        target = new wxWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
        RecordScrollEvents(target, &events);
        bar = new FlatScrollBar(panel, target, 0);
        bar->SetSize(200, 10, 10, 100);
    }
    // Created in SetUp and owned by the panel.
    FlatScrollBar* bar = nullptr;
    wxWindow* target = nullptr;
    // Scroll events received by the target, in order; tests clear it before each action.
    std::vector<ScrollRecord> events;
};

TEST_F(FlatScrollBarTest, IsAPlainWindowWithTheVerticalStyle)
{
    ThemeScope theme("BLACK");
    // The bar reports the name "panel", and its minimum size is 10 by 100 device-independent
    // pixels, swapped for orientation 1.
    EXPECT_EQ(bar->GetName(), "panel");
    EXPECT_TRUE(bar->IsVertical());
    EXPECT_EQ(bar->GetMinSize(), bar->FromDIP(wxSize(10, 100)));
    // A second bar, horizontal and on the stack, must get an id of its own.
    FlatScrollBar horizontal(panel, target, 1);
    EXPECT_FALSE(horizontal.IsVertical());
    EXPECT_EQ(horizontal.GetMinSize(), horizontal.FromDIP(wxSize(100, 10)));
    EXPECT_NE(horizontal.GetId(), bar->GetId());
}

TEST_F(FlatScrollBarTest, ThumbPositionStaysInsideTheRange)
{
    ThemeScope theme("BLACK");
    bar->SetScrollbar(0, 10, 100, 10);
    // Pairs of requested and expected position: with range 100 and thumb 10 the position is held
    // between 0 and 100 - 10 = 90, so 95 and 1000 give 90 and -5 gives 0.
    const int cases[][2] = {{95, 90}, {-5, 0}, {50, 50}, {90, 90}, {1000, 90}};
    for (const auto& c : cases) {
        bar->SetThumbPosition(c[0]);
        EXPECT_EQ(bar->GetThumbPosition(), c[1]) << c[0];
    }
    // A thumb larger than the range never gives a negative position.
    bar->SetScrollbar(3, 20, 10, 20);
    EXPECT_EQ(bar->GetThumbPosition(), 0);
    // The single setters keep the other values.
    bar->SetScrollbar(40, 10, 100, 10);
    // Each single setter changes only its own value, leaving position 40 and the others as set.
    bar->SetRange(200);
    bar->SetThumbSize(20);
    bar->SetPageSize(15);
    EXPECT_EQ(bar->GetThumbPosition(), 40);
    EXPECT_EQ(bar->GetRange(), 200);
    EXPECT_EQ(bar->GetThumbSize(), 20);
    EXPECT_EQ(bar->GetPageSize(), 15);
    EXPECT_TRUE(events.empty()); // setting positions sends nothing
}

// Counts Layout calls so the test can see when the scroll bar asks its parent to lay out again.
class LayoutCountingPanel : public wxPanel {
public:
    using wxPanel::wxPanel;
    bool Layout() override
    {
        ++layouts;
        return wxPanel::Layout();
    }
    int layouts = 0;
};

TEST_F(FlatScrollBarTest, ShowsItselfOnlyWhileTheRangeExceedsThePage)
{
    ThemeScope theme("BLACK");
    auto* parent = new LayoutCountingPanel(panel, wxID_ANY, wxPoint(0, 0), wxSize(100, 200));
    // The bar gets its own counting parent, so layouts it triggers are seen apart from the
    // fixture's.
    auto* own = new FlatScrollBar(parent, target, 0);
    own->SetScrollbar(0, 10, 100, 10);
    EXPECT_TRUE(own->IsShown());
    const int before = parent->layouts;

    // Range equal to page hides the bar, and the change of visibility lays the parent out once;
    // range and page are still stored while hidden.
    own->SetScrollbar(0, 10, 10, 10);
    EXPECT_FALSE(own->IsShown());
    EXPECT_EQ(parent->layouts, before + 1);
    EXPECT_EQ(own->GetRange(), 10);
    EXPECT_EQ(own->GetPageSize(), 10);

    own->SetScrollbar(0, 10, 10, 10); // no change of visibility, no layout
    EXPECT_EQ(parent->layouts, before + 1);
    // Range 11 over page 10 shows the bar again with one more layout.
    own->SetScrollbar(0, 10, 11, 10);
    EXPECT_TRUE(own->IsShown());
    EXPECT_EQ(parent->layouts, before + 2);
}

TEST_F(FlatScrollBarTest, ShortThumbIsEightPixelsAndStaysInsideTheBar)
{
    ThemeScope theme("BLACK");
    // Thumb 1 of range 10000 would be far under a pixel tall; it is drawn 8 pixels, and at the
    // last position it ends at the bar's bottom, 100, starting at 92.
    bar->SetScrollbar(9999, 1, 10000, 1);
    int start = 0, end = 0;
    ASSERT_TRUE(bar->GetThumbExtent(&start, &end));
    EXPECT_EQ(start, 92);
    EXPECT_EQ(end, 100);
    const struct {
        wxPoint point;
        int part;
    } hits[] = {
        {{5, 92}, FlatScrollBar::PART_THUMB},  {{5, 100}, FlatScrollBar::PART_THUMB},
        {{5, 91}, FlatScrollBar::PART_BEFORE}, {{5, 101}, FlatScrollBar::PART_NONE},
        {{-1, 95}, FlatScrollBar::PART_NONE},  {{11, 95}, FlatScrollBar::PART_NONE},
    };
    // Both thumb ends count as thumb: y 92 and 100 hit it, 91 is before it, and y 101 or x of -1
    // or 11, off the bar's sides, hits nothing.
    for (const auto& h : hits)
        EXPECT_EQ(bar->HitTest(h.point), h.part) << h.point.x << "," << h.point.y;

    // At position 0 the 8-pixel thumb spans 0 to 8, so y 9 lies after it.
    bar->SetScrollbar(0, 1, 10000, 1);
    ASSERT_TRUE(bar->GetThumbExtent(&start, &end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(bar->HitTest(wxPoint(5, 9)), FlatScrollBar::PART_AFTER);

    // With everything zero there is no thumb to place, and every point misses.
    bar->SetScrollbar(0, 0, 0, 0);
    EXPECT_FALSE(bar->GetThumbExtent(&start, &end));
    EXPECT_EQ(bar->HitTest(wxPoint(5, 5)), FlatScrollBar::PART_NONE);
}

TEST_F(FlatScrollBarTest, ActionsMoveTheThumbAndTellTheTarget)
{
    ThemeScope theme("BLACK");
    struct Case {
        const char* action;
        int n;
        int position;
        wxEventType type; // wxEVT_NULL: no event
    };
    // Starting at 50 with range 100, thumb 10 and page 20.
    const Case cases[] = {
        {"thumbmove", 70, 70, wxEVT_SCROLL_THUMBTRACK},
        {"lineup", 0, 49, wxEVT_SCROLL_LINEUP},
        {"linedown", 0, 51, wxEVT_SCROLL_LINEDOWN},
        {"pageup", 0, 30, wxEVT_SCROLL_PAGEUP},
        {"pagedown", 0, 70, wxEVT_SCROLL_PAGEDOWN},
        {"start", 0, 0, wxEVT_SCROLL_THUMBRELEASE},
        {"end", 0, 90, wxEVT_SCROLL_THUMBRELEASE},
        {"thumbdrag", 20, 50, wxEVT_NULL},
        {"thumbrelease", 0, 50, wxEVT_SCROLL_THUMBRELEASE},
        {"thumbmove", 50, 50, wxEVT_NULL}, // unchanged position: no event
        {"bogus", 0, 50, wxEVT_NULL},
    };
    // Each case restarts at 50 with range 100, thumb 10 and page 20: a line is 1, a page 20, start
    // goes to 0 and end to 100 - 10 = 90, both reported as thumb release; thumbdrag leaves 50 and
    // sends nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        bar->SetScrollbar(50, 10, 100, 20);
        events.clear();
        bar->DoAction(c.action, c.n);
        EXPECT_EQ(bar->GetThumbPosition(), c.position);
        if (c.type == wxEVT_NULL) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // A moving action sends exactly one event, carrying the new position, the vertical
        // orientation and the bar's id and object.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, c.type);
        EXPECT_EQ(events[0].position, c.position);
        EXPECT_EQ(events[0].orientation, wxVERTICAL);
        EXPECT_EQ(events[0].id, bar->GetId());
        EXPECT_EQ(events[0].object, bar);
    }
    // At the start already: nothing moves, nothing is sent.
    bar->SetScrollbar(0, 10, 100, 20);
    events.clear();
    bar->DoAction("lineup");
    bar->DoAction("start");
    EXPECT_TRUE(events.empty());
}

TEST_F(FlatScrollBarTest, PressBelowTheThumbPagesDownOnce)
{
    ThemeScope theme("BLACK");
    // Thumb 10 of range 100 on a 100-pixel bar covers pixels 0 to 10, so y 60 is below it.
    bar->SetScrollbar(0, 10, 100, 10);
    gui_test::Pump(30);
    wxUIActionSimulator sim;
    sim.MouseMove(bar->ClientToScreen(wxPoint(5, 60)));
    gui_test::Pump(30);
    sim.MouseDown();
    // One page down from 0 with page 10 gives position 10, sent as a single page-down event.
    ASSERT_TRUE(gui_test::WaitFor([&] { return !events.empty(); }));
    gui_test::Pump(300); // holding the button does not repeat
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, wxEVT_SCROLL_PAGEDOWN);
    EXPECT_EQ(events[0].position, 10);
    EXPECT_EQ(events[0].orientation, wxVERTICAL);
    // Releasing ends the press without an event and gives up the mouse capture.
    sim.MouseUp();
    gui_test::Pump(100);
    EXPECT_EQ(events.size(), 1u); // releasing sends nothing
    EXPECT_EQ(bar->GetMouseState(), FlatScrollBar::NORMAL);
    EXPECT_FALSE(bar->HasCapture());
}

TEST_F(FlatScrollBarTest, DraggingTheThumbTracksThePointer)
{
    ThemeScope theme("BLACK");
    // Range 100 over 100 pixels makes one position per pixel, so moving from y 4 to 54 drags the
    // thumb by 50.
    bar->SetScrollbar(0, 10, 100, 10);
    gui_test::Pump(30);
    wxUIActionSimulator sim;
    // The press must land on the thumb, so the test waits for the hover state before pressing.
    sim.MouseMove(bar->ClientToScreen(wxPoint(5, 4)));
    ASSERT_TRUE(gui_test::WaitFor([&] { return bar->GetMouseState() == FlatScrollBar::HOVER; }));
    sim.MouseDown();
    ASSERT_TRUE(gui_test::WaitFor([&] { return bar->GetMouseState() == FlatScrollBar::PRESSED; }));
    for (int y = 14; y <= 54; y += 10) {
        sim.MouseMove(bar->ClientToScreen(wxPoint(5, y)));
        gui_test::Pump(20);
    }
    ASSERT_TRUE(gui_test::WaitFor([&] { return bar->GetThumbPosition() == 50; }));
    // Leaving the bar while dragging keeps the drag going.
    sim.MouseMove(bar->ClientToScreen(wxPoint(40, 74)));
    ASSERT_TRUE(gui_test::WaitFor([&] { return bar->GetThumbPosition() == 70; }));
    ASSERT_FALSE(events.empty());
    // Every event while dragging is a thumb track, the last one carrying 70.
    for (const ScrollRecord& e : events)
        EXPECT_EQ(e.type, wxEVT_SCROLL_THUMBTRACK);
    EXPECT_EQ(events.back().position, 70);
    const size_t count = events.size();
    sim.MouseUp();
    gui_test::Pump(100);
    EXPECT_EQ(events.size(), count); // no release action
    EXPECT_EQ(bar->GetMouseState(), FlatScrollBar::NORMAL);
}

TEST_F(FlatScrollBarTest, ThumbIsDrawnInTheHoverColourUnderTheMouse)
{
    for (const char* themeId : {"BLACK", "WHITE"}) {
        SCOPED_TRACE(themeId);
        ThemeScope theme(themeId);
        // Thumb 20 at 40 of 100 on 100 pixels fills rows 40 to 60, so y 5 is track and y 50 thumb.
        bar->SetScrollbar(40, 20, 100, 20);
        // Motion over the track leaves the bar normal; only the thumb takes hover.
        SendMouse(bar, wxEVT_MOTION, wxPoint(5, 5)); // over the track
        EXPECT_EQ(bar->GetMouseState(), FlatScrollBar::NORMAL);
        wxImage image = Look(bar);
        EXPECT_EQ(PixelHex(image, 5, 5), Hex(ThemeColour("scrollbar")));
        EXPECT_EQ(PixelHex(image, 5, 50), Hex(ThemeColour("scrollbar_tubm")));
        EXPECT_EQ(PixelHex(image, 1, 50), Hex(ThemeColour("scrollbar"))); // 2 pixels inset

        SendMouse(bar, wxEVT_MOTION, wxPoint(5, 50));
        EXPECT_EQ(bar->GetMouseState(), FlatScrollBar::HOVER);
        image = Look(bar);
        EXPECT_EQ(PixelHex(image, 5, 50), Hex(ThemeColour("scrollbar_tumb_hvr")));
        // Leaving the window returns the thumb to its normal colour; the keys are used as they are
        // spelled.
        SendMouse(bar, wxEVT_LEAVE_WINDOW, wxPoint(50, 50));
        EXPECT_EQ(PixelHex(Look(bar), 5, 50), Hex(ThemeColour("scrollbar_tubm")));
    }
}

// ---- FlatSlider -------------------------------------------------------------

class FlatSliderTest : public FlatControlsTest {
protected:
    // Makes a slider with id 158 on the panel at (10, 10), recording its scroll events and, for
    // each slider event, the value carried and the value GetValue reports inside the handler.
    FlatSlider* MakeSlider(int value, int a, int b, long style = wxSL_HORIZONTAL, const wxSize& size = wxSize(206, 14))
    {
        auto* slider = new FlatSlider(panel, 158, value, a, b, wxPoint(10, 10), size, style);
        RecordScrollEvents(slider, &scrolls);
        slider->Bind(wxEVT_SLIDER, [this, slider](wxCommandEvent& e) {
            sliderEvents.push_back({e.GetInt(), slider->GetValue()});
        });
        return slider;
    }
    std::vector<ScrollRecord> scrolls;
    struct SliderRecord {
        int carried;     // the event's value
        int valueDuring; // the slider's value inside the handler
    };
    std::vector<SliderRecord> sliderEvents;
};

TEST_F(FlatSliderTest, RangeAndValueAreKeptInOrder)
{
    ThemeScope theme("BLACK");
    // Minimum and maximum are given as 50 and 1 and stored in order, 1 to 50.
    FlatSlider* slider = MakeSlider(5, 50, 1);
    EXPECT_EQ(slider->GetMin(), 1);
    EXPECT_EQ(slider->GetMax(), 50);
    EXPECT_EQ(slider->GetValue(), 5);
    EXPECT_EQ(slider->GetName(), "panel");

    // SetRange also reorders, and a value outside the range is clamped: 5 becomes 10, 100 becomes
    // 20 and -3 becomes 10.
    slider->SetRange(20, 10);
    EXPECT_EQ(slider->GetMin(), 10);
    EXPECT_EQ(slider->GetValue(), 10);
    slider->SetValue(100);
    EXPECT_EQ(slider->GetValue(), 20);
    slider->SetValue(-3);
    EXPECT_EQ(slider->GetValue(), 10);
    EXPECT_TRUE(sliderEvents.empty()); // none of these sends anything
    EXPECT_TRUE(scrolls.empty());

    EXPECT_EQ(slider->GetTickFreq(), 1);
    EXPECT_EQ(slider->GetPageSize(), 1); // the tick frequency while 0
    slider->SetTickFreq(5);
    EXPECT_EQ(slider->GetPageSize(), 1); // it stuck once read
    // Setting 0 again takes the current tick frequency, now 5.
    slider->SetPageSize(0);
    EXPECT_EQ(slider->GetPageSize(), 5);
    slider->SetPageSize(3);
    EXPECT_EQ(slider->GetPageSize(), 3);
}

TEST_F(FlatSliderTest, ChangeValueSendsTheNewValueBeforeStoringIt)
{
    ThemeScope theme("BLACK");
    FlatSlider* slider = MakeSlider(10, 0, 100);
    // ChangeValueTo returns true and sends 40 while the slider still reports 10, storing 40 only
    // after the handler; the same value again returns false with no event.
    EXPECT_TRUE(slider->ChangeValueTo(40));
    ASSERT_EQ(sliderEvents.size(), 1u);
    EXPECT_EQ(sliderEvents[0].carried, 40);
    EXPECT_EQ(sliderEvents[0].valueDuring, 10);
    EXPECT_EQ(slider->GetValue(), 40);
    EXPECT_FALSE(slider->ChangeValueTo(40));
    EXPECT_EQ(sliderEvents.size(), 1u);
}

TEST_F(FlatSliderTest, BadArgumentsAreRefusedWithTheirMessages)
{
    ThemeScope theme("BLACK");
    FlatSlider* slider = MakeSlider(10, 0, 100);
    // AssertCapture collects the wx assertion messages, so each refusal below is checked by its
    // message, in order.
    AssertCapture capture;
    // 101 is outside 0 to 100: refused, value kept.
    EXPECT_FALSE(slider->ChangeValueTo(101));
    EXPECT_EQ(slider->GetValue(), 10);
    // A negative page size and a zero tick frequency are refused, keeping 1 for both.
    slider->SetPageSize(-1);
    EXPECT_EQ(slider->GetPageSize(), 1);
    slider->SetTickFreq(0);
    EXPECT_EQ(slider->GetTickFreq(), 1);
    // Without wxSL_LABELS there are no labels to size, so the call asserts and returns zero.
    EXPECT_EQ(slider->CalcLabelSize(), wxSize(0, 0)); // no labels
    // wxSL_TICKS without a side flag is inconsistent; both sides come back false.
    FlatSlider* ticks = MakeSlider(0, 0, 10, wxSL_HORIZONTAL | wxSL_TICKS);
    bool upper = true, lower = true;
    ticks->GetSliderLabelsSides(&upper, &lower);
    EXPECT_FALSE(upper || lower);
    ticks->Destroy();
    EXPECT_EQ(
        AssertCapture::Messages(),
        (std::vector<std::string>{"invalid slider value", "invalid slider page size", "invalid slider tick frequency",
                                  "shouldn't be called", "inconsistent wxSlider flags"}));
    EXPECT_TRUE(sliderEvents.empty());
}

TEST_F(FlatSliderTest, ActionsChangeTheValueAndAlwaysSendTheirScrollEvent)
{
    ThemeScope theme("BLACK");
    struct Case {
        const char* action;
        int n;
        int value;
        wxEventType type;
    };
    // From 10 in 0 ... 100, page size 7.
    const Case cases[] = {
        {"start", 0, 0, wxEVT_SCROLL_TOP},
        {"end", 0, 100, wxEVT_SCROLL_BOTTOM},
        {"pagechange", -2, 0, wxEVT_SCROLL_CHANGED},
        {"pagechange", 3, 31, wxEVT_SCROLL_CHANGED},
        {"pageup", 0, 3, wxEVT_SCROLL_PAGEUP},
        {"pagedown", 0, 17, wxEVT_SCROLL_PAGEDOWN},
        {"thumbdrag", 41, 41, wxEVT_SCROLL_THUMBTRACK},
        {"thumbmove", 40, 40, wxEVT_SCROLL_THUMBTRACK},
        {"thumbmove", 10, 10, wxEVT_SCROLL_THUMBTRACK},
        {"thumbrelease", 42, 42, wxEVT_SCROLL_THUMBRELEASE},
    };
    FlatSlider* slider = MakeSlider(10, 0, 100);
    slider->SetPageSize(7);
    // Each case restarts at 10 in 0 to 100 with page 7: pagechange -2 gives 10 - 14, clamped to 0,
    // pagechange 3 gives 31, pageup 3 and pagedown 17; thumb actions move straight to their
    // argument.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.n);
        slider->SetValue(10);
        scrolls.clear();
        sliderEvents.clear();
        EXPECT_TRUE(slider->DoAction(c.action, c.n));
        EXPECT_EQ(slider->GetValue(), c.value);
        // A slider event goes out only when the value changes, as thumbmove to 10 shows, but every
        // action sends its scroll event.
        EXPECT_EQ(sliderEvents.size(), c.value == 10 ? 0u : 1u);
        ASSERT_EQ(scrolls.size(), 1u);
        EXPECT_EQ(scrolls[0].type, c.type);
        EXPECT_EQ(scrolls[0].position, c.value);
        EXPECT_EQ(scrolls[0].id, 158);
        EXPECT_EQ(scrolls[0].object, slider);
    }
    scrolls.clear();
    // An unknown action returns false and sends nothing.
    EXPECT_FALSE(slider->DoAction("bogus", 1));
    EXPECT_TRUE(scrolls.empty());

    // A page step past the maximum: no slider event, still the changed event.
    slider->SetValue(100);
    sliderEvents.clear();
    EXPECT_TRUE(slider->DoAction("pagechange", 1));
    EXPECT_TRUE(sliderEvents.empty());
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].type, wxEVT_SCROLL_CHANGED);
    EXPECT_EQ(scrolls[0].position, 100);
}

TEST_F(FlatSliderTest, BestSizeAndGeometry)
{
    ThemeScope theme("BLACK");
    // Created without a size, a slider takes its best size.
    const wxSize none = wxDefaultSize;
    // Best sizes: 40 by 14 plain, 6 more down for ticks on one side, 12 more for both.
    EXPECT_EQ(MakeSlider(50, 0, 100, wxSL_HORIZONTAL, none)->GetSize(), wxSize(40, 14));
    EXPECT_EQ(MakeSlider(0, 0, 9, wxSL_HORIZONTAL | wxSL_TICKS | wxSL_BOTTOM, none)->GetSize(), wxSize(40, 20));
    EXPECT_EQ(MakeSlider(0, 0, 9, wxSL_HORIZONTAL | wxSL_TICKS | wxSL_BOTH, none)->GetSize(), wxSize(40, 26));

    FlatSlider* plain = MakeSlider(50, 0, 100);
    // On 206 by 14 the shaft is inset 6 each side, 194 wide and 4 tall; the 10-wide thumb travels
    // 194 - 10 = 184 pixels, so value 50 of 100 puts it at 6 + 92 = 98.
    EXPECT_EQ(plain->GetSliderRect(), wxRect(0, 0, 206, 14));
    EXPECT_EQ(plain->GetShaftRect(), wxRect(6, 5, 194, 4));
    EXPECT_EQ(plain->GetThumbRect(), wxRect(6 + 50 * 184 / 100, 2, 10, 10));

    // The speed chooser: value and minimum/maximum labels, ticks below.
    const long speed = wxSL_HORIZONTAL | wxSL_LABELS | wxSL_TICKS | wxSL_BOTTOM;
    FlatSlider* labelled = MakeSlider(10, 50, 1, speed, wxSize(150, -1));
    const wxSize label = labelled->GetTextExtent("x50");
    EXPECT_EQ(labelled->CalcLabelSize(), label);
    // Label size is the extent of "x50"; the best width adds two label widths and 4 pixels to 40,
    // and the height is 28 plus 6 for ticks, the label height and a 2-pixel gap.
    EXPECT_EQ(MakeSlider(10, 50, 1, speed, none)->GetSize(), wxSize(40 + 2 * label.x + 4, 28 + 6 + label.y + 2));
    EXPECT_EQ(labelled->GetSize(), wxSize(150, 28 + 6 + label.y + 2));
    // The label sits at the bottom left, and the slider area ends 2 pixels above it.
    EXPECT_EQ(labelled->GetLabelRect(), wxRect(0, labelled->GetClientSize().y - label.y, label.x, label.y));
    EXPECT_EQ(labelled->GetSliderRect(), wxRect(0, 0, 150, labelled->GetClientSize().y - label.y - 2));
    const wxRect thumb = labelled->GetThumbRect();
    // With labels and ticks the thumb is 8 by 24, its top 10 pixels above the shaft.
    EXPECT_EQ(thumb.GetSize(), wxSize(8, 24));
    EXPECT_EQ(thumb.y, labelled->GetShaftRect().y - 10);
}

TEST_F(FlatSliderTest, ExactlyThreeTicksWhateverTheTickFrequency)
{
    ThemeScope theme("BLACK");
    // The tick frequency changes nothing in the drawing: three ticks every time.
    for (int frequency : {1, 7, 50}) {
        SCOPED_TRACE(frequency);
        FlatSlider* slider = MakeSlider(0, 0, 100, wxSL_HORIZONTAL | wxSL_TICKS | wxSL_BOTTOM, wxSize(206, 20));
        slider->SetBackgroundColour(*wxWHITE);
        slider->SetTickFreq(frequency);
        const wxImage image = Look(slider);
        const wxRect shaft = slider->GetShaftRect();
        // A row below the shaft: three black ticks, each one pixel wide.
        const int y = shaft.y + shaft.height + 5 + 2;
        std::vector<int> ticks;
        for (int x = 0; x < image.GetWidth(); ++x)
            if (PixelHex(image, x, y) == "#000000")
                ticks.push_back(x);
        // Ticks sit 5 pixels in from each shaft end, with one halfway between.
        const int x1 = shaft.x + 5, x2 = shaft.GetRight() - 5;
        EXPECT_EQ(ticks, (std::vector<int>{x1, x1 + (x2 - x1) / 2, x2}));
        // Nothing above the shaft.
        for (int x = 0; x < image.GetWidth(); ++x)
            EXPECT_NE(PixelHex(image, x, 0), "#000000") << x;
        slider->Destroy();
    }
}

TEST_F(FlatSliderTest, ShaftFillAndThumbColours)
{
    for (const char* themeId : {"BLACK", "WHITE"}) {
        SCOPED_TRACE(themeId);
        ThemeScope theme(themeId);
        FlatSlider* slider = MakeSlider(50, 0, 100);
        const wxRect shaft = slider->GetShaftRect();
        const wxRect thumb = slider->GetThumbRect();
        // The thumb is 10 pixels square here, so +5 is its centre.
        const wxPoint centre(thumb.x + 5, thumb.y + 5);
        wxImage image = Look(slider);
        const wxColour coloured = ThemeColour("slider_shaft_colored");
        // Left of the thumb the shaft is filled with the coloured key, right of it the plain shaft
        // colour, and the thumb itself is coloured.
        EXPECT_EQ(PixelHex(image, shaft.x + 20, shaft.y + 2), Hex(coloured));
        EXPECT_EQ(PixelHex(image, shaft.GetRight() - 20, shaft.y + 2), Hex(ThemeColour("slider_shaft")));
        EXPECT_EQ(PixelHex(image, centre.x, centre.y), Hex(coloured));

        SendMouse(slider, wxEVT_MOTION, centre);
        EXPECT_EQ(slider->GetThumbState(), FlatSlider::HOVER);
        image = Look(slider);
        // Hovering darkens the thumb: ChangeLightness(80) of the coloured key.
        EXPECT_EQ(PixelHex(image, centre.x, centre.y), Hex(coloured.ChangeLightness(80)));
        SendMouse(slider, wxEVT_LEAVE_WINDOW, wxPoint(-5, -5));
        EXPECT_EQ(slider->GetThumbState(), FlatSlider::NORMAL);
        slider->Destroy();
    }
}

TEST_F(FlatSliderTest, DraggingTheThumbSendsThumbTrackEvents)
{
    ThemeScope theme("BLACK");
    FlatSlider* slider = MakeSlider(0, 0, 184); // one value per pixel of travel
    const wxRect thumb = slider->GetThumbRect();
    // A press on the thumb only starts the drag and sends nothing.
    SendMouse(slider, wxEVT_LEFT_DOWN, wxPoint(thumb.x + 3, thumb.y + 5));
    EXPECT_EQ(slider->GetThumbState(), FlatSlider::PRESSED);
    EXPECT_TRUE(scrolls.empty());
    SendMouse(slider, wxEVT_MOTION, wxPoint(thumb.x + 3 + 40, thumb.y + 5), true);
    EXPECT_EQ(slider->GetValue(), 40);
    // The drag follows the pointer off the slider, clamped to 184 on the right and 0 on the left,
    // each move sending a thumb track and a slider event.
    SendMouse(slider, wxEVT_MOTION, wxPoint(thumb.x + 3 + 500, 60), true); // far right, off the slider
    EXPECT_EQ(slider->GetValue(), 184);
    SendMouse(slider, wxEVT_MOTION, wxPoint(-100, 0), true);
    EXPECT_EQ(slider->GetValue(), 0);
    ASSERT_EQ(scrolls.size(), 3u);
    for (const ScrollRecord& e : scrolls)
        EXPECT_EQ(e.type, wxEVT_SCROLL_THUMBTRACK);
    EXPECT_EQ(sliderEvents.size(), 3u);
    // Release ends the drag, sends nothing and releases the capture.
    SendMouse(slider, wxEVT_LEFT_UP, wxPoint(-100, 0));
    EXPECT_EQ(scrolls.size(), 3u); // the release sends nothing
    EXPECT_EQ(slider->GetThumbState(), FlatSlider::NORMAL);
    EXPECT_FALSE(slider->HasCapture());

    // A press beside the thumb moves one page that way.
    slider->SetPageSize(10);
    slider->SetValue(50);
    scrolls.clear();
    const wxRect shaft = slider->GetShaftRect();
    // A press left of the thumb at 50 steps back one page of 10 to 40, one right of it steps
    // forward to 50, each sending a changed event.
    SendMouse(slider, wxEVT_LEFT_DOWN, wxPoint(shaft.x + 2, shaft.y + 1));
    SendMouse(slider, wxEVT_LEFT_UP, wxPoint(shaft.x + 2, shaft.y + 1));
    EXPECT_EQ(slider->GetValue(), 40);
    SendMouse(slider, wxEVT_LEFT_DOWN, wxPoint(shaft.GetRight() - 2, shaft.y + 1));
    SendMouse(slider, wxEVT_LEFT_UP, wxPoint(shaft.GetRight() - 2, shaft.y + 1));
    EXPECT_EQ(slider->GetValue(), 50);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].type, wxEVT_SCROLL_CHANGED);
    EXPECT_EQ(scrolls[1].type, wxEVT_SCROLL_CHANGED);
}

TEST_F(FlatSliderTest, HitTestParts)
{
    ThemeScope theme("BLACK");
    FlatSlider* slider = MakeSlider(50, 0, 100);
    const wxRect shaft = slider->GetShaftRect();
    const wxRect thumb = slider->GetThumbRect();
    // The shaft's left end and the pixel just left of the thumb are before it; the thumb's right
    // edge counts as thumb.
    EXPECT_EQ(slider->HitTest(wxPoint(shaft.x, shaft.y)), FlatSlider::PART_BEFORE);
    EXPECT_EQ(slider->HitTest(wxPoint(thumb.x - 1, shaft.y)), FlatSlider::PART_BEFORE);
    EXPECT_EQ(slider->HitTest(wxPoint(thumb.x, thumb.y)), FlatSlider::PART_THUMB);
    EXPECT_EQ(slider->HitTest(wxPoint(thumb.GetRight(), shaft.y)), FlatSlider::PART_THUMB);
    EXPECT_EQ(slider->HitTest(wxPoint(thumb.GetRight() + 1, shaft.y)), FlatSlider::PART_AFTER);
    EXPECT_EQ(slider->HitTest(wxPoint(shaft.GetRight(), shaft.y)), FlatSlider::PART_AFTER);
    // Past the shaft's left end nothing is hit, and above the shaft only the thumb rectangle
    // itself is hit.
    EXPECT_EQ(slider->HitTest(wxPoint(shaft.x - 2, shaft.y)), FlatSlider::PART_NONE);
    EXPECT_EQ(slider->HitTest(wxPoint(thumb.x - 1, thumb.y)), FlatSlider::PART_NONE); // above the shaft
}

} // namespace
