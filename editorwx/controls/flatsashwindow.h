// A window with draggable edges, drawn flat in theme colours. Dragging, the
// sizing cursors, limits and the sash-dragged event are the toolkit sash
// window's own; a resize does not lay out the children (a subclass with
// children lays them out itself).
#pragma once

#include <wx/defs.h>
#include <wx/sashwin.h>

class FlatSashWindow : public wxSashWindow {
public:
    FlatSashWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, const wxString& name = "sashWindow");

    // Re-reads the sash colour "static_line".
    void UpdateThemeColor();
    const wxColour& GetFaceColour() const { return m_faceColour; }

    // Draws the border (plain sash-border style only) and the visible sashes.
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxColour m_faceColour;
};
