// The tab art of the document notebook: tab and tab-text colours, taller
// tabs and the tab buttons in theme colours.
#pragma once

#include <wx/aui/tabart.h>

class EditorTabArt : public wxAuiGenericTabArt {
public:
    // Reads the theme colours right away.
    EditorTabArt();
    ~EditorTabArt() override;

    // Re-reads the theme colours and repaints the tab buttons.
    void UpdateColoursFromSystem() override;

    wxAuiTabArt* Clone() override;

    // Draws a flat tab: "window" when active, "frame" otherwise, its text in
    // "titlebar_txt_active" or "titlebar_txt".
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect, int closeButtonState,
                 wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;

    // A flat strip in "frame" with a base line in "window" under the tabs
    // (the toolkit paints a light gradient whatever the theme).
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;

    // The toolkit's tab size, 6 pixels taller.
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                      int closeButtonState, int* xExtent) override;

    // The one tab art of the document notebook, created on first use. Not
    // owned: the notebook given it deletes it, after which the next call
    // creates a new one.
    static EditorTabArt* Global();
};
