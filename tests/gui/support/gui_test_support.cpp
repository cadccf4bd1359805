/*
 * Helpers for tests that drive real windows: WaitFor and Pump run the toolkit's pending events in
 * 5 ms steps until a condition or a deadline, and Screenshot uses Pump so pending paints reach the
 * screen before copying it.
 */
#include "gui_test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace gui_test {

bool WaitFor(const std::function<bool()>& cond, int timeout_ms)
{
    const wxLongLong end = wxGetLocalTimeMillis() + timeout_ms;
    while (!cond()) {
        // Once past the deadline, cond() is checked one last time, so a condition that came true
        // during the final sleep still counts.
        if (wxGetLocalTimeMillis() > end)
            return cond();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

void Pump(int ms)
{
    const wxLongLong end = wxGetLocalTimeMillis() + ms;
    // The do-while yields at least once, so even Pump(0) handles pending events.
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (wxGetLocalTimeMillis() < end);
}

std::string Screenshot(wxWindow* win, const std::string& name)
{
    win->Update();
    Pump(100);
    const wxSize size = win->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC mem(bitmap);
    wxClientDC dc(win);
    // Copies the on-screen client area, so the window must be shown and painted.
    mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    mem.SelectObject(wxNullBitmap);
    const std::string path = std::string(BRELVO_TEST_OUTPUT_DIR) + "/" + name + ".png";
    const wxImage image = bitmap.ConvertToImage();
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    // A window that was never painted (not shown, hidden or not drawn yet)
    // is one colour: a shot of it shows nothing.
    const unsigned char* data = image.GetData();
    const size_t bytes = size_t(image.GetWidth()) * image.GetHeight() * 3;
    bool one_colour = true;
    // Compares each RGB pixel with the first one and stops at the first difference.
    for (size_t i = 3; i < bytes && one_colour; i += 3)
        one_colour = data[i] == data[0] && data[i + 1] == data[1] && data[i + 2] == data[2];
    EXPECT_FALSE(one_colour) << "the screenshot " << path << " is of one colour";
    return path;
}

std::string SourceDir()
{
    return BRELVO_SOURCE_DIR;
}

} // namespace gui_test
