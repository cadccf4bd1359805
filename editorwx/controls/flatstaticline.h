// A themed separator line, 2 pixels thick; its length comes from the layout.
#pragma once

#include <wx/window.h>

class FlatStaticLine : public wxWindow {
public:
    // style: wxLI_HORIZONTAL (4) or wxLI_VERTICAL (8).
    FlatStaticLine(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   long style = wxLI_HORIZONTAL);

    bool IsVertical() const { return HasFlag(wxLI_VERTICAL); }

    // Re-reads the line's background colour "static_line".
    void UpdateThemeColor();

private:
    void OnPaint(wxPaintEvent& event);
};
