/*
 * Replaces the toolkit sash window's drawing with flat strips in a theme colour. The colour is
 * read at construction and again by UpdateThemeColor. Painting draws an optional black outline
 * and, for each visible sash, a strip as wide as that edge's margin.
 */
#include "controls/flatsashwindow.h"

#include <wx/dcclient.h>

#include "art/themecolour.h"

FlatSashWindow::FlatSashWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               const wxString& name)
    : wxSashWindow(parent, id, pos, size, wxCLIP_CHILDREN | wxBORDER_NONE, name)
{
    m_faceColour = ThemeColour("static_line");
    // Bound handlers run before the toolkit sash window's own paint and size
    // handlers, which are not called.
    Bind(wxEVT_PAINT, &FlatSashWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &FlatSashWindow::OnSize, this);
}

void FlatSashWindow::UpdateThemeColor()
{
    m_faceColour = ThemeColour("static_line");
    Refresh();
}

void FlatSashWindow::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const int w = size.x;
    const int h = size.y;

    // Width and height less one keep the outline's right and bottom lines inside the client area.
    if (HasFlag(wxSW_BORDER)) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, w - 1, h - 1);
    }

    dc.SetPen(wxPen(m_faceColour, 1));
    dc.SetBrush(wxBrush(m_faceColour));
    // Walks the edge values from top to left as consecutive integers and skips invisible sashes.
    // Example: with a 200×100 client and a 5-pixel right margin, the right strip is 195,0,5,100.
    for (int edge = wxSASH_TOP; edge <= wxSASH_LEFT; ++edge) {
        const auto position = static_cast<wxSashEdgePosition>(edge);
        if (!GetSashVisible(position))
            continue;
        const int m = GetEdgeMargin(position);
        switch (position) {
        case wxSASH_TOP:
            dc.DrawRectangle(0, 0, w, m);
            break;
        case wxSASH_BOTTOM:
            dc.DrawRectangle(0, h - m, w, m);
            break;
        case wxSASH_LEFT:
            dc.DrawRectangle(0, 0, m, h);
            break;
        case wxSASH_RIGHT:
            dc.DrawRectangle(w - m, 0, m, h);
            break;
        default:
            break;
        }
    }
}

void FlatSashWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void FlatSashWindow::OnSize(wxSizeEvent&)
{
    // The sashes move with the edges: draw them again.
    Refresh();
}
