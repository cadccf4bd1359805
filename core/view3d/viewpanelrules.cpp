/*
 * Maps plain values for the 3D view panel: the slider range from the path lengths, button ids to
 * camera presets and display flags, the enabled simulation buttons from the simulation state, and
 * a length to text. No window is needed for any of them.
 */
#include "view3d/viewpanelrules.h"

#include "view3d/viewpanelids.h"

#include <charconv>
#include <cmath>
#include <limits>

PositionSliderRange position_slider_range(double cutting_length, double rapid_length)
{
    const double total = cutting_length + rapid_length;
    int whole = 0;
    // Totals past INT_MAX clamp. A NaN fails both tests and gives 0. A total of 1234.7 gives max
    // 1234 and ticks every 123; a total of 3 gives max 10 and ticks every 1.
    if (total > std::numeric_limits<int>::max())
        whole = std::numeric_limits<int>::max();
    else if (total > 0)
        whole = int(total);
    PositionSliderRange range;
    range.max = whole > 10 ? whole : 10;
    range.tick_frequency = range.max / 10;
    return range;
}

int preset_for_button(int id)
{
    // Preset numbers 0 to 6 follow this switch, not the bar order. Unknown ids give -1.
    switch (id) {
    case ViewPanelId::TOP:
        return 0;
    case ViewPanelId::BOTTOM:
        return 1;
    case ViewPanelId::LEFT:
        return 2;
    case ViewPanelId::RIGHT:
        return 3;
    case ViewPanelId::FRONT:
        return 4;
    case ViewPanelId::BACK:
        return 5;
    case ViewPanelId::ISOMETRIC:
        return 6;
    default:
        return -1;
    }
}

const std::array<int, 7>& preset_buttons_in_order()
{
    static const std::array<int, 7> ids = {ViewPanelId::TOP,  ViewPanelId::ISOMETRIC, ViewPanelId::FRONT,
                                           ViewPanelId::LEFT, ViewPanelId::BOTTOM,    ViewPanelId::RIGHT,
                                           ViewPanelId::BACK};
    return ids;
}

int display_flag_for_button(int id)
{
    switch (id) {
    case ViewPanelId::AXIS:
        return ViewDisplay::AXIS;
    case ViewPanelId::BOX:
        return ViewDisplay::BOX;
    case ViewPanelId::RAPID:
        return ViewDisplay::RAPID;
    default:
        return 0;
    }
}

SimulationButtons simulation_buttons(bool has_path, bool simulation_exists, bool simulation_paused)
{
    SimulationButtons b;
    // A paused simulation counts as not running, so play comes back and pause goes off. Stop needs
    // only that a simulation exists.
    const bool running = simulation_exists && !simulation_paused;
    b.play = has_path && !running;
    b.stop = simulation_exists;
    b.pause = running;
    return b;
}

std::string statistic_text(double millimetres)
{
    if (!std::isfinite(millimetres))
        return std::isnan(millimetres) ? "nan" : (millimetres < 0 ? "-inf" : "inf");
    // What rounds to zero is zero, without a sign.
    if (std::fabs(millimetres) < 0.0005)
        millimetres = 0.0;
    // Fixed notation of the largest double takes about 309 integer digits plus the sign, the point
    // and 3 decimals, so it fits in 400 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, millimetres, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}
