// The folders tree's look: theme colours, icons, the selected item's text
// colour and the themed scroll bars.
#include <algorithm>

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>

#include "art/artids.h"
#include "art/themecolour.h"
#include "controls/flatscrollbar.h"
#include "folders/dirtree.h"

namespace {

// Side length in pixels of every icon and of the image list that holds them.
constexpr int kIconSize = 12;

wxBitmap Icon(const wxArtID& id, const wxArtClient& client)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(id, client);
    if (!bitmap.IsOk()) { // a blank icon keeps the labels in line
        // The placeholder is a fully transparent square: its alpha channel is all zero.
        wxImage empty(kIconSize, kIconSize);
        empty.InitAlpha();
        std::fill_n(empty.GetAlpha(), kIconSize * kIconSize, 0);
        return wxBitmap(empty);
    }
    // Art of any other size is scaled, for example 16×16 down to 12×12, because an image list
    // holds images of one size only.
    if (bitmap.GetWidth() != kIconSize || bitmap.GetHeight() != kIconSize)
        bitmap = wxBitmap(bitmap.ConvertToImage().Scale(kIconSize, kIconSize, wxIMAGE_QUALITY_HIGH));
    return bitmap;
}

// Depth first, every descendant of parent gets the colour, but parent itself does not.
void ColourItems(wxGenericTreeCtrl& tree, const wxTreeItemId& parent, const wxColour& colour)
{
    // Each level of the recursion keeps its own cookie, so the nested walks do not disturb this
    // loop.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie)) {
        tree.SetItemTextColour(child, colour);
        ColourItems(tree, child, colour);
    }
}

} // namespace

void DirTreeCtrl::UpdateThemeColor()
{
    // The selection, highlight and unfocused-highlight brushes all use the window colour, so a
    // selected row blends with the background. Only m_selectedText, drawn by
    // RepaintSelectedLabels, marks it.
    m_selectionBrush = wxBrush(ThemeColour("window"), wxBRUSHSTYLE_SOLID);
    m_hilightBrush = m_selectionBrush;
    m_hilightUnfocusedBrush = m_selectionBrush;
    m_selectedText = ThemeColour("window_txt_hover");
    // The icons are fetched again so the art provider can hand out the current theme's bitmaps.
    LoadIcons();
    // The walk starts below m_root, so m_root's own text colour is not changed.
    ColourItems(*this, m_root, ThemeColour("window_txt"));
    Refresh();
}

void DirTreeCtrl::LoadIcons()
{
    // wxART_NEW, then wxART_FOLDER, each fetched for the list client and for ART_MENUHOVER_C; the
    // adding order fixes their indices 0 to 3.
    wxImageList* images = new wxImageList(kIconSize, kIconSize, true, 4);
    images->Add(Icon(wxART_NEW, wxART_LIST));
    images->Add(Icon(wxART_NEW, ART_MENUHOVER_C));
    images->Add(Icon(wxART_FOLDER, wxART_LIST));
    images->Add(Icon(wxART_FOLDER, ART_MENUHOVER_C));
    // AssignImageList gives the list to the tree, which deletes it, including when a later call
    // replaces it.
    AssignImageList(images);
}

// The toolkit's tree draws the text of selected items in the system's
// highlight colour; this tree draws it in its own colour, over the flat
// selection.
void DirTreeCtrl::OnPaint(wxPaintEvent& event)
{
    // The toolkit puts the system's selection brushes back whenever the
    // system colours change.
    m_hilightBrush = m_selectionBrush;
    // Reset on every paint so the base class always draws the selection with the flat brush.
    m_hilightUnfocusedBrush = m_selectionBrush;
    wxGenericTreeCtrl::OnPaint(event);
    // This runs after the base paint so the label is drawn over the one the base class drew.
    RepaintSelectedLabels();
}

void DirTreeCtrl::RepaintSelectedLabels()
{
    const wxTreeItemId item = SelectedItem();
    wxRect text;
    // Nothing is drawn without a selection, when the item is scrolled or collapsed out of view, or
    // when no label rectangle is found. textOnly=true makes the rectangle cover only the label.
    if (!item.IsOk() || !IsVisible(item) || !GetBoundingRect(item, text, true))
        return;
    wxPaintDC dc(this);
    // The item's own font, or else the tree's font, so the measured extent matches the text that
    // was drawn.
    const wxFont font = GetItemFont(item).IsOk() ? GetItemFont(item) : GetFont();
    dc.SetFont(font);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(m_selectionBrush);
    // Filling the label rectangle hides the label the base class drew in the system colour.
    dc.DrawRectangle(text);
    const wxString label = GetItemText(item);
    const wxSize extent = dc.GetTextExtent(label);
    dc.SetTextForeground(m_selectedText);
    // The text is centred vertically: a rectangle 18 high with text 14 high starts 2 below text.y.
    dc.DrawText(label, text.x, text.y + (text.height - extent.y) / 2);
}

void DirTreeCtrl::SetScrollBars(FlatScrollBar* vertical, FlatScrollBar* horizontal)
{
    // Either bar may be null; the native bar in that direction stays available.
    m_vertical = vertical;
    m_horizontal = horizontal;
    // The native bars stay hidden; scrolling itself still works through them.
    ShowScrollbars(m_horizontal ? wxSHOW_SB_NEVER : wxSHOW_SB_DEFAULT,
                   m_vertical ? wxSHOW_SB_NEVER : wxSHOW_SB_DEFAULT);
    // Gives new bars the current position and size right away.
    SyncScrollBars();
}

FlatScrollBar* DirTreeCtrl::GetScrollBar(int orient) const
{
    // Any orient that is not horizontal maps to the vertical bar.
    return orient == wxHORIZONTAL ? m_horizontal : m_vertical;
}

void DirTreeCtrl::SyncScrollBars()
{
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    if (m_vertical) {
        const int page = GetScrollPageSize(wxVERTICAL);
        // Position, page and range are all in scroll units. The page size serves as both the thumb
        // size and the page step, so for a page of 25 lines in 40 the bar gets (y, 25, 40, 25).
        m_vertical->SetScrollbar(y, page, GetScrollLines(wxVERTICAL), page);
    }
    if (m_horizontal) {
        const int page = GetScrollPageSize(wxHORIZONTAL);
        m_horizontal->SetScrollbar(x, page, GetScrollLines(wxHORIZONTAL), page);
    }
}

void DirTreeCtrl::SetScrollbar(int orient, int pos, int thumb, int range, bool refresh)
{
    // The base call keeps the native scrolling state, which still drives the scrolling; the flat
    // bar only mirrors it.
    wxGenericTreeCtrl::SetScrollbar(orient, pos, thumb, range, refresh);
    if (FlatScrollBar* bar = GetScrollBar(orient))
        bar->SetScrollbar(pos, thumb, range, thumb, refresh);
}

void DirTreeCtrl::SetScrollPos(int orient, int pos, bool refresh)
{
    wxGenericTreeCtrl::SetScrollPos(orient, pos, refresh);
    // Both bars are synced from the view start rather than being given pos directly.
    if (GetScrollBar(orient))
        SyncScrollBars();
}

bool DirTreeCtrl::CanScroll(int orient) const
{
    // With a flat bar, the tree can scroll only while the range exceeds the page: 40 lines in a
    // page of 25 can, 20 in 25 cannot.
    if (const FlatScrollBar* bar = GetScrollBar(orient))
        return bar->GetRange() > bar->GetPageSize();
    return wxGenericTreeCtrl::CanScroll(orient);
}

void DirTreeCtrl::OnInternalIdle()
{
    wxGenericTreeCtrl::OnInternalIdle();
    // Each idle pass resyncs the bars, which also catches view changes that did not go through
    // SetScrollbar or SetScrollPos.
    SyncScrollBars();
}

// The bars' scroll events become the tree's own window-scroll events.
void DirTreeCtrl::OnBarScroll(wxScrollEvent& event)
{
    // Each bar event type maps to the matching window-scroll type.
    wxEventType type;
    const wxEventType from = event.GetEventType();
    if (from == wxEVT_SCROLL_TOP)
        type = wxEVT_SCROLLWIN_TOP;
    else if (from == wxEVT_SCROLL_BOTTOM)
        type = wxEVT_SCROLLWIN_BOTTOM;
    else if (from == wxEVT_SCROLL_LINEUP)
        type = wxEVT_SCROLLWIN_LINEUP;
    else if (from == wxEVT_SCROLL_LINEDOWN)
        type = wxEVT_SCROLLWIN_LINEDOWN;
    else if (from == wxEVT_SCROLL_PAGEUP)
        type = wxEVT_SCROLLWIN_PAGEUP;
    else if (from == wxEVT_SCROLL_PAGEDOWN)
        type = wxEVT_SCROLLWIN_PAGEDOWN;
    else if (from == wxEVT_SCROLL_THUMBTRACK)
        type = wxEVT_SCROLLWIN_THUMBTRACK;
    else // thumb release and changed
        type = wxEVT_SCROLLWIN_THUMBRELEASE;
    // The bar's position and orientation carry over, so the base class scrolls as if its own bar
    // had moved.
    wxScrollWinEvent scroll(type, event.GetPosition(), event.GetOrientation());
    scroll.SetEventObject(this);
    GetEventHandler()->ProcessEvent(scroll);
    // Brings the flat bars in line with where the tree has actually scrolled.
    SyncScrollBars();
}
