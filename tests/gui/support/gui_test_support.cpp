#include "gui_test_support.h"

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
    mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    mem.SelectObject(wxNullBitmap);
    const std::string path = std::string(BRELVO_TEST_OUTPUT_DIR) + "/" + name + ".png";
    bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

std::string SourceDir()
{
    return BRELVO_SOURCE_DIR;
}

} // namespace gui_test
