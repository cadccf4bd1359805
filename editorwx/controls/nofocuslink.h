// A hyperlink that never takes the keyboard focus. A click opens its address
// in the system's default browser.
#pragma once

#include <wx/hyperlink.h>
// The generic control needs the common declarations above first.
#include <wx/generic/hyperlink.h>

class NoFocusLink : public wxGenericHyperlinkCtrl {
public:
    NoFocusLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url);

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // The link in one colour whatever its state.
    void SetLinkColour(const wxColour& colour);

private:
    void OnLink(wxHyperlinkEvent& event);
};
