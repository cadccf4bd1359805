/*
 * Paints a themed separator: a window whose background colour comes from the theme, with a
 * one-pixel line along its top or left edge.
 */
#include "controls/flatstaticline.h"

#include <wx/dcclient.h>

#include "art/themecolour.h"

namespace {

constexpr int kThickness = 2;

} // namespace

FlatStaticLine::FlatStaticLine(wxWindow* parent, wxWindowID id, const wxPoint& pos, long style)
{
    // The length is left at -1 so the layout decides it; only the thickness is fixed.
    const wxSize size = (style & wxLI_VERTICAL) ? wxSize(kThickness, -1) : wxSize(-1, kThickness);
    Create(parent, id, pos, size, style, "panel");
    SetMinSize(size);
    UpdateThemeColor();
    Bind(wxEVT_PAINT, &FlatStaticLine::OnPaint, this);
}

void FlatStaticLine::UpdateThemeColor()
{
    SetBackgroundColour(ThemeColour("static_line"));
    Refresh();
}

void FlatStaticLine::OnPaint(wxPaintEvent& event)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    if (IsVertical())
        dc.DrawLine(0, 0, 0, size.y);
    else
        dc.DrawLine(0, 0, size.x, 0);
    event.Skip();
}
