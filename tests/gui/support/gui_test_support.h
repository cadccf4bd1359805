// Support for tests that create real windows.
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace gui_test {

// Pumps the event loop until cond() holds or the timeout passes; returns cond().
bool WaitFor(const std::function<bool()>& cond, int timeout_ms = 5000);
// Pumps pending events for a while.
void Pump(int ms = 50);
// Saves a screenshot of a window as PNG under the test output folder and
// returns its path; a shot of one colour (nothing painted) fails the test.
std::string Screenshot(wxWindow* win, const std::string& name);
// The source tree (for data/ and fixtures).
std::string SourceDir();

// A unique_ptr deleter for top-level test windows: destroys the window and
// lets the toolkit finish with it.
struct DestroyWindow {
    template <class W>
    void operator()(W* window) const
    {
        window->Destroy();
        Pump(20);
    }
};

} // namespace gui_test
