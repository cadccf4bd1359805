// The themed tip that lists the code descriptions of an editor line: one
// row per entry, the code's name in its colour and its description beside.
#pragma once

#include <functional>

#include <wx/popupwin.h>

class ICodeDescription;
class wxStaticText;

class FlatTipWindow : public wxPopupWindow {
public:
    // Shows the entries of description (after a successful Find) with the
    // top-left corner at a screen point. onDismiss runs, after the event
    // that caused it, when the tip loses the focus or gets a key press; the
    // owner then destroys the tip.
    FlatTipWindow(wxWindow* owner, ICodeDescription& description, const wxPoint& screenPoint,
                  std::function<void()> onDismiss);

    // One row per description entry.
    int GetRowCount() const { return m_rows; }

private:
    void Dismiss();

    wxWindow* m_owner;
    std::function<void()> m_onDismiss;
    int m_rows = 0;
    bool m_dismissed = false;
};
