#include "controls/panelayout.h"

#include <wx/aui/framemanager.h>

namespace {

// The layout step of the manager's own size handler, without its paint.
struct PaneLayoutAccess : wxAuiManager {
    static void LayOut(wxAuiManager& manager) { (manager.*(&PaneLayoutAccess::DoFrameLayout))(); }
};

} // namespace

void LayOutPanesWithoutForcedPaint(wxAuiManager& manager)
{
    // A handler bound to the manager runs before the one of its class.
    manager.Bind(wxEVT_SIZE, [&manager](wxSizeEvent& event) {
        wxWindow* window = manager.GetManagedWindow();
        if (!window) {
            event.Skip();
            return;
        }
        PaneLayoutAccess::LayOut(manager);
        window->Refresh(false);
        // The window itself (next in the chain after the manager) sees the
        // event as it would after the manager's handler.
        static_cast<wxEvtHandler*>(window)->ProcessEventLocally(event);
        // Handled here, also when a handler of the window skipped it (the
        // manager's own handler would run next).
        event.Skip(false);
    });
}
