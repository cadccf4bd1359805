// The main window's place on the screen: remembered between runs, chosen
// for a first start, and kept on the screen when the screen has changed.
#pragma once

#include <optional>

class wxConfigBase;

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;
};

// What the settings hold ("/QUORVEL/Window"); nothing when no size was
// stored or it is not a usable size.
std::optional<WindowGeometry> ReadWindowGeometry(wxConfigBase& config);
void WriteWindowGeometry(wxConfigBase& config, const WindowGeometry& geometry);

// A first start: most of the screen (nine tenths each way), centred.
WindowGeometry FirstStartGeometry(const ScreenArea& screen);

// A remembered place on a screen that may have changed: no larger than the
// screen, and moved onto it when it lies (partly) outside.
WindowGeometry FitOnScreen(WindowGeometry geometry, const ScreenArea& screen);
