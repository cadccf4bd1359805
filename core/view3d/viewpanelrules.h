// Small rules of the 3D view panel that need no window: the position
// slider's range, the buttons' meaning and when the simulation buttons are
// enabled.
#pragma once

#include <array>
#include <string>

struct PositionSliderRange {
    int min = 0;
    int max = 10;
    int tick_frequency = 1;
};

// From a drawing's lengths (millimetres): 0 .. the whole length, at least 10,
// with ten ticks.
PositionSliderRange position_slider_range(double cutting_length, double rapid_length);

// A statistic of the drawing (millimetres) as the panel shows it: three
// decimals with a point, never an exponent nor "-0.000".
std::string statistic_text(double millimetres);

// The camera preset of a view button (ViewPanelId), or -1.
int preset_for_button(int id);

// The view buttons in the order of the bar and of the "..." menu.
const std::array<int, 7>& preset_buttons_in_order();

// The display flag (ViewDisplay) a toggle button flips, or 0.
int display_flag_for_button(int id);

struct SimulationButtons {
    bool pause = false;
    bool play = false;
    bool stop = false;
};

// Play needs a path and no running simulation (none, or paused); stop needs
// a simulation; pause a running one.
SimulationButtons simulation_buttons(bool has_path, bool simulation_exists, bool simulation_paused);
