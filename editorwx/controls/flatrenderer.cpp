/*
 * Forwards everything to the platform renderer except selection rectangles, which are drawn with
 * the DC's current pen and brush.
 */
#include "controls/flatrenderer.h"

#include <wx/dc.h>

FlatRenderer::FlatRenderer() : wxDelegateRendererNative(wxRendererNative::GetDefault()) {}

void FlatRenderer::DrawItemSelectionRect(wxWindow* /*win*/, wxDC& dc, const wxRect& rect, int /*flags*/)
{
    dc.DrawRectangle(rect);
}
