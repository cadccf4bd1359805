#include <gtest/gtest.h>

#include <vector>

#include "view3d/prioritylayout.h"
#include "view3d/viewpanelrules.h"

namespace {

// The 3D view's top bar: a fixed title, then a 5-pixel spacer and a button
// per preset (both with the preset's priority), "...", and the close button.
struct TopBar {
    std::vector<PriorityItem> items;
    std::vector<int> button_of_item; // preset button id, or 0

    TopBar()
    {
        add(12, PriorityItem::NO_PRIORITY, 0);
        add(60, PriorityItem::NO_PRIORITY, 0); // "3D View:"
        const int ids[] = {109, 110, 114, 112, 111, 113, 115};
        const int priorities[] = {9, 8, 5, 4, 3, 2, 1};
        const int widths[] = {40, 80, 50, 45, 60, 50, 45};
        for (int k = 0; k < 7; ++k) {
            add(5, priorities[k], 0);
            add(widths[k], priorities[k], ids[k]);
        }
        add(20, PriorityItem::OVERFLOW_ITEM, 116);
        add(16, PriorityItem::NO_PRIORITY, 0); // close
        add(12, PriorityItem::NO_PRIORITY, 0);
    }
    void add(int size, int priority, int id)
    {
        items.push_back({size, priority});
        button_of_item.push_back(id);
    }
    int full_width() const
    {
        int w = 0;
        for (const PriorityItem& i : items)
            w += i.size;
        return w;
    }
    // The preset buttons hidden at a width, in bar order, and whether "..." shows.
    std::vector<int> hidden(int width, bool* overflow_shown) const
    {
        const std::vector<bool> shown = priority_visibility(items, width);
        std::vector<int> out;
        for (size_t i = 0; i < items.size(); ++i) {
            if (button_of_item[i] == 116)
                *overflow_shown = shown[i];
            else if (button_of_item[i] != 0 && !shown[i])
                out.push_back(button_of_item[i]);
            if (items[i].priority == PriorityItem::NO_PRIORITY) {
                EXPECT_TRUE(shown[i]);
            }
        }
        return out;
    }
};

} // namespace

TEST(PriorityLayout, NarrowingTheBarHidesBackFirstAndTopLast)
{
    const TopBar bar;
    const int full = bar.full_width();
    bool overflow = true;
    EXPECT_TRUE(bar.hidden(full, &overflow).empty());
    EXPECT_FALSE(overflow);

    // One pixel too narrow: BACK (and its spacer) go, "..." appears.
    EXPECT_EQ(bar.hidden(full - 1, &overflow), (std::vector<int>{115}));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(bar.hidden(full - 49, &overflow), (std::vector<int>{115}));
    EXPECT_EQ(bar.hidden(full - 50, &overflow), (std::vector<int>{113, 115}));
    // BOTTOM's pair would leave exactly the width, which is not enough: LEFT goes too.
    EXPECT_EQ(bar.hidden(full - 50 - 55 - 65, &overflow), (std::vector<int>{112, 111, 113, 115}));
    // Everything but the fixed items and "..." itself.
    EXPECT_EQ(bar.hidden(121, &overflow), (std::vector<int>{109, 110, 114, 112, 111, 113, 115}));
    EXPECT_TRUE(overflow);
}

TEST(PriorityLayout, ItemsOfOnePriorityAreHiddenTogether)
{
    const std::vector<PriorityItem> items = {{50, 2}, {50, 1}, {50, 1}, {50, PriorityItem::NO_PRIORITY}};
    // Hiding one item of priority 1 is enough, but its twin goes too.
    EXPECT_EQ(priority_visibility(items, 160), (std::vector<bool>{true, false, false, true}));
    // Still too wide after all prioritised items: they are all hidden.
    EXPECT_EQ(priority_visibility(items, 10), (std::vector<bool>{false, false, false, true}));
}

TEST(PositionSlider, RangeIsTheWholeLengthWithTenTicksButAtLeastTen)
{
    struct Case {
        double cutting, rapid;
        int max, tick;
    };
    const Case cases[] = {
        {120.5, 40.2, 160, 16}, {2, 1, 10, 1},     {10.9, 0, 10, 1},
        {0, 0, 10, 1},          {11.99, 0, 11, 1}, {1e12, 0, 2147483647, 214748364},
    };
    for (const Case& k : cases) {
        const PositionSliderRange r = position_slider_range(k.cutting, k.rapid);
        EXPECT_EQ(r.min, 0);
        EXPECT_EQ(r.max, k.max) << k.cutting;
        EXPECT_EQ(r.tick_frequency, k.tick) << k.cutting;
    }
}

TEST(ViewPanelRules, StatisticsHaveThreeDecimalsAndNoExponent)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {4075580.0, "4075580.000"},
        {1.5, "1.500"},
        {-12.34567, "-12.346"},
        {-0.0001, "0.000"},
        {0.0, "0.000"},
        {1e-9, "0.000"},
        {123456789012.0, "123456789012.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statistic_text(c.value), c.text) << c.value;
}

TEST(ViewPanelRules, ButtonsMapToPresetsAndFlags)
{
    const int expected_presets[] = {0, 6, 4, 2, 1, 3, 5};
    for (size_t k = 0; k < 7; ++k)
        EXPECT_EQ(preset_for_button(preset_buttons_in_order()[k]), expected_presets[k]);
    EXPECT_EQ(preset_for_button(116), -1);
    EXPECT_EQ(display_flag_for_button(120), 1);
    EXPECT_EQ(display_flag_for_button(121), 0); // no button
    EXPECT_EQ(display_flag_for_button(122), 4);
    EXPECT_EQ(display_flag_for_button(123), 32);
    EXPECT_EQ(display_flag_for_button(124), 0);
}

TEST(ViewPanelRules, SimulationButtonsFollowTheSimulationState)
{
    struct Case {
        bool path, exists, paused;
        bool pause, play, stop;
    };
    const Case cases[] = {
        {false, false, false, false, false, false}, {true, false, false, false, true, false},
        {true, true, false, true, false, true},     {true, true, true, false, true, true},
        {false, true, true, false, false, true},
    };
    for (const Case& k : cases) {
        const SimulationButtons b = simulation_buttons(k.path, k.exists, k.paused);
        EXPECT_EQ(b.pause, k.pause);
        EXPECT_EQ(b.play, k.play);
        EXPECT_EQ(b.stop, k.stop);
    }
}
