// The application's renderer: the platform renderer for everything except
// item selection rectangles, which it draws flat with the context's current
// pen and brush.
#pragma once

#include <wx/defs.h>
#include <wx/renderer.h>

class FlatRenderer : public wxDelegateRendererNative {
public:
    // Wraps the platform's default renderer.
    FlatRenderer();

    void DrawItemSelectionRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
};
