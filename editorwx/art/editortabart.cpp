/*
 * Draws the document notebook's tabs flat in theme colours. UpdateColoursFromSystem, also run by
 * the constructor, reads the colours and paints the close, scroll and window-list shapes into a
 * hover bitmap and a normal bitmap each. DrawTab lays each tab out from GetTabSize and reads the
 * text colour from the theme on every draw. DrawBackground paints the strip and the base line that
 * the active tab joins. Global hands out one shared instance and makes a new one after that one is
 * destroyed.
 */
#include "art/editortabart.h"

#include <wx/aui/auibook.h>
#include <wx/dc.h>

#include "art/articons.h"
#include "art/artids.h"
#include "art/themecolour.h"
#include "art/xpmrecolour.h"

namespace {

// The destructor clears this, so Global never hands out an art that was deleted.
EditorTabArt* g_global = nullptr;

constexpr int kExtraTabHeight = 6;

// The text, shortened with "..." to fit the width.
wxString ChopText(wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    // Drops one character from the end at a time. For "part.nc" it tries "part.n...", then
    // "part....", down to "..." alone, which is returned even when nothing fits.
    for (size_t n = text.length(); n > 0; --n) {
        const wxString shorter = text.Left(n - 1) + "...";
        if (dc.GetTextExtent(shorter).x <= maxWidth)
            return shorter;
    }
    return "...";
}

} // namespace

EditorTabArt::EditorTabArt()
{
    UpdateColoursFromSystem();
}

EditorTabArt::~EditorTabArt()
{
    if (g_global == this)
        g_global = nullptr;
}

void EditorTabArt::UpdateColoursFromSystem()
{
    const wxColour window = ThemeColour("window");
    m_baseColour = ThemeColour("frame");
    m_activeColour = window;
    m_borderPen = wxPen(window);
    m_baseColourPen = wxPen(window, 1);
    m_baseColourBrush = wxBrush(window);

    const wxColour active = ThemeColour("bitmap_cmd_hover");
    const wxColour disabled = ThemeColour("bitmap_cmd");
    const char* const* close = FindArtIconXpm(ART_CLOSE_C);
    m_activeCloseBmp = RecolourXpm(close, active);
    m_disabledCloseBmp = RecolourXpm(close, disabled);
    const char* const* left = TabButtonXpm(TabButtonShape::ScrollLeft);
    m_activeLeftBmp = RecolourXpm(left, active);
    m_disabledLeftBmp = RecolourXpm(left, disabled);
    const char* const* right = TabButtonXpm(TabButtonShape::ScrollRight);
    m_activeRightBmp = RecolourXpm(right, active);
    m_disabledRightBmp = RecolourXpm(right, disabled);
    const char* const* list = TabButtonXpm(TabButtonShape::WindowList);
    m_activeWindowListBmp = RecolourXpm(list, active);
    m_disabledWindowListBmp = RecolourXpm(list, disabled);
}

void EditorTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_baseColour));
    dc.DrawRectangle(rect);
    dc.SetBrush(m_baseColourBrush);
    // This 3-pixel strip along the bottom is the base line; DrawTab takes the same 3 pixels off
    // the tab control height.
    dc.DrawRectangle(rect.x, rect.GetBottom() - 2, rect.width, 3);
}

wxAuiTabArt* EditorTabArt::Clone()
{
    return new EditorTabArt(*this);
}

// The toolkit's generic tab drawing sets its own text colour, so the tab is
// drawn here: a flat tab with the generic art's geometry (the notebook hit-
// tests the rectangles returned), text in the title colours.
void EditorTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                           int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    const wxSize tabSize = GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    const int tabHeight = m_tabCtrlHeight - 3;
    const int tabWidth = tabSize.x;
    const int tabX = inRect.x;
    // With tabs on top, the tab sits at the bottom of the rectangle, next to the page; with tabs
    // at the bottom, it starts at the rectangle's top.
    const int tabY = bottom ? inRect.y : inRect.y + inRect.height - tabHeight;

    int clipWidth = tabWidth;
    // A tab running past the rectangle's right edge is clipped there; the extra pixel keeps the
    // right border column inside the clip.
    if (tabX + clipWidth > inRect.x + inRect.width)
        clipWidth = inRect.x + inRect.width - tabX;
    wxDCClipper clipper(dc, tabX, tabY, clipWidth + 1, tabHeight);

    // The outline: rounded corners away from the page.
    wxPoint border[6];
    if (bottom) {
        border[0] = wxPoint(tabX, tabY);
        border[1] = wxPoint(tabX, tabY + tabHeight - 6);
        border[2] = wxPoint(tabX + 2, tabY + tabHeight - 4);
        border[3] = wxPoint(tabX + tabWidth - 2, tabY + tabHeight - 4);
        border[4] = wxPoint(tabX + tabWidth, tabY + tabHeight - 6);
        border[5] = wxPoint(tabX + tabWidth, tabY);
    } else {
        border[0] = wxPoint(tabX, tabY + tabHeight - 4);
        border[1] = wxPoint(tabX, tabY + 2);
        border[2] = wxPoint(tabX + 2, tabY);
        border[3] = wxPoint(tabX + tabWidth - 2, tabY);
        border[4] = wxPoint(tabX + tabWidth, tabY + 2);
        border[5] = wxPoint(tabX + tabWidth, tabY + tabHeight - 4);
    }
    // Example with tabs on top at (0, 0), 80 wide and 20 high: the outline runs (0,16), (0,2),
    // (2,0), (78,0), (80,2), (80,16). So drawnTop is 0 and drawnHeight is 16, and the bitmap and
    // text are centred in those 16 pixels.
    const int drawnTop = bottom ? border[0].y : border[1].y;
    const int drawnHeight = bottom ? border[1].y - border[0].y : border[0].y - border[1].y;

    dc.SetPen(m_borderPen);
    dc.SetBrush(wxBrush(page.active ? m_activeColour : m_baseColour));
    dc.DrawPolygon(WXSIZEOF(border), border);
    if (page.active) {
        // The active tab runs into its page.
        dc.SetPen(m_baseColourPen);
        // The polygon's closing edge, from border[5] back to border[0], lies on the page side;
        // this line draws over it with the base pen.
        dc.DrawLine(border[0].x + 1, border[0].y, border[5].x, border[5].y);
    }

    int textX = tabX + 8;
    if (page.bitmap.IsOk()) {
        const wxBitmap bitmap = page.bitmap.GetBitmapFor(wnd);
        dc.DrawBitmap(bitmap, textX, drawnTop + drawnHeight / 2 - bitmap.GetScaledHeight() / 2, true);
        textX += bitmap.GetScaledWidth() + 3;
    }

    int closeWidth = 0;
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN) {
        const bool hot = closeButtonState == wxAUI_BUTTON_STATE_HOVER || closeButtonState == wxAUI_BUTTON_STATE_PRESSED;
        const wxBitmap bitmap = (hot ? m_activeCloseBmp : m_disabledCloseBmp).GetBitmapFor(wnd);
        const int offsetY = bottom ? 1 : tabY - 1;
        wxRect rect(tabX + tabWidth - bitmap.GetScaledWidth() - 1,
                    offsetY + tabHeight / 2 - bitmap.GetScaledHeight() / 2, bitmap.GetScaledWidth(), tabHeight);
        if (closeButtonState == wxAUI_BUTTON_STATE_PRESSED)
            rect.Offset(wnd->FromDIP(wxPoint(1, 1)));
        dc.DrawBitmap(bitmap, rect.x, rect.y, true);
        *outButtonRect = rect;
        closeWidth = bitmap.GetScaledWidth();
    }

    dc.SetFont(page.active ? m_selectedFont : m_normalFont);
    // The room for the text is the tab width less the left margin, the bitmap and the close
    // button. A 120-pixel tab with no bitmap and a 12-pixel button leaves 120 - 8 - 12 = 100.
    const wxString text = ChopText(dc, page.caption, tabWidth - (textX - tabX) - closeWidth);
    // An empty caption is measured as "Xj" so that the centring still gets a full line height.
    const int textHeight = dc.GetTextExtent(page.caption.empty() ? wxString("Xj") : page.caption).y;
    dc.SetTextForeground(ThemeColour(page.active ? "titlebar_txt_active" : "titlebar_txt"));
    dc.DrawText(text, textX, drawnTop + drawnHeight / 2 - textHeight / 2 - 1);

    *outTabRect = wxRect(tabX, tabY, tabWidth, tabHeight);
}

wxSize EditorTabArt::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                                bool active, int closeButtonState, int* xExtent)
{
    wxSize size = wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState, xExtent);
    size.y += kExtraTabHeight;
    return size;
}

EditorTabArt* EditorTabArt::Global()
{
    // Once the notebook deletes this art, its destructor has reset g_global, so the next call
    // builds a fresh one from the current theme.
    if (!g_global)
        g_global = new EditorTabArt;
    return g_global;
}
