/*
 * Stores and restores the main window's place under one fixed settings group, and works out a
 * first-start place or fits a remembered place onto the current screen. Both settings functions
 * switch to kGroup and then set the caller's former path back.
 */
#include "prefs/windowgeometry.h"

#include <algorithm>

#include <wx/confbase.h>

namespace {

const char* const kGroup = "/QUORVEL/Window";
constexpr int kSmallest = 200; // a stored size below this is no real window

} // namespace

std::optional<WindowGeometry> ReadWindowGeometry(wxConfigBase& config)
{
    const wxString old = config.GetPath();
    config.SetPath(kGroup);
    long x = 0, y = 0, width = 0, height = 0;
    bool maximised = false;
    // Because of the &&, Height is read only when Width was found, and a usable size needs both.
    const bool sized = config.Read("Width", &width) && config.Read("Height", &height);
    config.Read("X", &x);
    config.Read("Y", &y);
    config.Read("Maximized", &maximised);
    config.SetPath(old);
    // A width or height outside 200..100000 gives nothing; for example a stored width of 150 does.
    // X and Y are not checked here, since FitOnScreen moves the window onto the screen.
    if (!sized || width < kSmallest || height < kSmallest || width > 100000 || height > 100000)
        return std::nullopt;
    return WindowGeometry{int(x), int(y), int(width), int(height), maximised};
}

void WriteWindowGeometry(wxConfigBase& config, const WindowGeometry& geometry)
{
    const wxString old = config.GetPath();
    config.SetPath(kGroup);
    config.Write("X", long(geometry.x));
    config.Write("Y", long(geometry.y));
    config.Write("Width", long(geometry.width));
    config.Write("Height", long(geometry.height));
    config.Write("Maximized", geometry.maximised);
    config.SetPath(old);
}

WindowGeometry FirstStartGeometry(const ScreenArea& screen)
{
    WindowGeometry geometry;
    // For example, a 1920x1080 screen at 0,0 gives 1728x972 at x 96, y 54.
    geometry.width = screen.width * 9 / 10;
    geometry.height = screen.height * 9 / 10;
    geometry.x = screen.x + (screen.width - geometry.width) / 2;
    geometry.y = screen.y + (screen.height - geometry.height) / 2;
    return geometry;
}

WindowGeometry FitOnScreen(WindowGeometry geometry, const ScreenArea& screen)
{
    // A screen with no size leaves the geometry as it is.
    if (screen.width <= 0 || screen.height <= 0)
        return geometry;
    geometry.width = std::min(geometry.width, screen.width);
    geometry.height = std::min(geometry.height, screen.height);
    // Shrinking the size first keeps the upper bound of the clamp at or above screen.x. For
    // example, x 1800 with width 400 on a screen 1920 wide becomes x 1520.
    geometry.x = std::clamp(geometry.x, screen.x, screen.x + screen.width - geometry.width);
    geometry.y = std::clamp(geometry.y, screen.y, screen.y + screen.height - geometry.height);
    return geometry;
}
