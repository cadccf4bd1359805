// Shared by the flat control tests: a shown frame with a panel, synthetic
// mouse events, off-screen looks, recorded scroll events and assertions.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "gui_test_support.h"
#include "theme_fixture.h"

namespace flat_test {

inline void SendMouse(wxWindow* window, wxEventType type, const wxPoint& point, bool leftDown = false)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetLeftDown(leftDown || type == wxEVT_LEFT_DOWN);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

// How a control looks now, drawn off-screen with its own drawing.
template <class Control>
wxImage Look(Control* control)
{
    return theme_test::Render(control->GetClientSize(), *wxBLACK, [&](wxDC& dc) { control->Draw(dc); });
}

// Turns the toolkit's assertion reports into a list for one scope.
class AssertCapture {
public:
    AssertCapture()
    {
        m_previous = wxSetAssertHandler(&Record);
        Messages().clear();
    }
    ~AssertCapture() { wxSetAssertHandler(m_previous); }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Record(const wxString&, int, const wxString&, const wxString&, const wxString& msg)
    {
        Messages().push_back(msg.ToStdString());
    }
    wxAssertHandler_t m_previous;
};

struct ScrollRecord {
    wxEventType type;
    int position;
    int orientation;
    int id;
    wxObject* object;
};

// Records every scroll event that reaches a window.
inline void RecordScrollEvents(wxWindow* window, std::vector<ScrollRecord>* records)
{
    const wxEventTypeTag<wxScrollEvent> types[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    for (const auto& type : types)
        window->Bind(type, [records](wxScrollEvent& e) {
            records->push_back({e.GetEventType(), e.GetPosition(), e.GetOrientation(), e.GetId(), e.GetEventObject()});
        });
}

class FlatControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        wxUIActionSimulator().MouseMove(1250, 780); // away from the test windows
        frame = new wxFrame(nullptr, wxID_ANY, "Brelvo flat controls", wxPoint(100, 100), wxSize(420, 320));
        panel = new wxPanel(frame);
        frame->Show();
        gui_test::Pump(30);
    }
    void TearDown() override
    {
        frame->Destroy();
        gui_test::Pump(20);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

} // namespace flat_test
