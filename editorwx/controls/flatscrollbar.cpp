/*
 * Draws a themed scroll bar in a plain window and sends toolkit scroll events to a target window.
 * The owner sets position, thumb size, range and page size through SetScrollbar, and the bar shows
 * only while the range exceeds the page. A press on the track pages up or down, and a press on the
 * thumb starts a drag that maps pixels back to positions. DoAction moves the position through a
 * clamp and reports to the target only when the position changed.
 */
#include "controls/flatscrollbar.h"

#include <algorithm>

#include <wx/dcbuffer.h>

#include "art/themecolour.h"

namespace {

// The thumb is never shorter than this, in pixels.
constexpr int kMinThumb = 8;

} // namespace

FlatScrollBar::FlatScrollBar(wxWindow* parent, wxWindow* target, int horizontal)
    : m_horizontal(horizontal), m_target(target)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A plain window, not the native scroll bar.
    wxWindow::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
    if (!m_horizontal)
        SetWindowStyleFlag(GetWindowStyleFlag() | wxSB_VERTICAL);
    // The minimum of 100×10, or 10×100 when vertical, is in DIPs and is scaled for the display.
    SetMinSize(FromDIP(m_horizontal ? wxSize(100, 10) : wxSize(10, 100)));

    Bind(wxEVT_PAINT, &FlatScrollBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &FlatScrollBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &FlatScrollBar::OnLeftDown, this);
    Bind(wxEVT_MOTION, &FlatScrollBar::OnMotion, this);
    Bind(wxEVT_ENTER_WINDOW, &FlatScrollBar::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &FlatScrollBar::OnLeave, this);
    Bind(wxEVT_LEFT_UP, &FlatScrollBar::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &FlatScrollBar::OnCaptureLost, this);
    // Consumed without effect.
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent&) {});
}

// Example with range 100 and thumb 20: 95 becomes 80 and −3 becomes 0; with a thumb of 120 the
// upper limit is −20, so the result is 0.
void FlatScrollBar::SetThumbPosition(int position)
{
    // Never negative, also when the thumb is larger than the range.
    const int limited = std::max(0, std::min(position, m_range - m_thumbSize));
    if (limited == m_position)
        return;
    m_position = limited;
    // Also called while the owner lays itself out: painted with the next
    // frame, not at once.
    Refresh(false);
}

void FlatScrollBar::SetScrollbar(int position, int thumbSize, int range, int pageSize, bool refresh)
{
    // Compared before the members change, so a refresh happens only when this call altered the
    // geometry.
    const bool changed = range != m_range || thumbSize != m_thumbSize || pageSize != m_pageSize;
    m_range = range;
    m_thumbSize = thumbSize;
    // The position is set after range and thumb size are stored, because the clamp uses them.
    SetThumbPosition(position);
    m_pageSize = pageSize;

    // Range 500 with page 100 shows the bar; range 100 with page 100 hides it.
    const bool show = range > pageSize;
    // Show returns true only when visibility changed, and the parent then lays out again to give
    // or take the bar's space.
    if (Show(show) && GetParent())
        GetParent()->Layout();
    if (refresh && changed && show)
        Refresh(false);
}

void FlatScrollBar::SetThumbSize(int thumbSize)
{
    // Each single setter passes the current values for the rest, so it takes the same clamp, show
    // and layout path.
    SetScrollbar(m_position, thumbSize, m_range, m_pageSize);
}

void FlatScrollBar::SetPageSize(int pageSize)
{
    SetScrollbar(m_position, m_thumbSize, m_range, pageSize);
}

void FlatScrollBar::SetRange(int range)
{
    SetScrollbar(m_position, m_thumbSize, range, m_pageSize);
}

// Lines step by 1, pages by the page size, and "end" goes to range minus thumb, all through the
// clamp. Example: at position 0, "lineup" stays 0 and nothing is sent. "start" sets 0 directly and
// repaints at once; "thumbrelease" always sends its event.
void FlatScrollBar::DoAction(const wxString& action, int n)
{
    const int before = m_position;
    wxEventType type;
    if (action == "thumbmove") {
        SetThumbPosition(n);
        type = wxEVT_SCROLL_THUMBTRACK;
    } else if (action == "lineup") {
        SetThumbPosition(m_position - 1);
        type = wxEVT_SCROLL_LINEUP;
    } else if (action == "linedown") {
        SetThumbPosition(m_position + 1);
        type = wxEVT_SCROLL_LINEDOWN;
    } else if (action == "pageup") {
        SetThumbPosition(m_position - m_pageSize);
        type = wxEVT_SCROLL_PAGEUP;
    } else if (action == "pagedown") {
        SetThumbPosition(m_position + m_pageSize);
        type = wxEVT_SCROLL_PAGEDOWN;
    } else if (action == "start") {
        if (m_position != 0) {
            m_position = 0;
            RepaintNow();
        }
        type = wxEVT_SCROLL_THUMBRELEASE;
    } else if (action == "end") {
        SetThumbPosition(m_range - m_thumbSize);
        type = wxEVT_SCROLL_THUMBRELEASE;
    } else if (action == "thumbrelease") {
        SendScrollEvent(wxEVT_SCROLL_THUMBRELEASE);
        return;
    } else {
        return; // "thumbdrag" and unknown actions do nothing
    }
    if (m_position != before)
        SendScrollEvent(type);
}

void FlatScrollBar::SendScrollEvent(wxEventType type)
{
    if (!m_target)
        return;
    // Carries the clamped position and the bar's orientation.
    wxScrollEvent event(type, GetId(), m_position, m_horizontal ? wxHORIZONTAL : wxVERTICAL);
    event.SetEventObject(this);
    m_target->GetEventHandler()->ProcessEvent(event);
}

int FlatScrollBar::Length() const
{
    const wxSize size = GetClientSize();
    return m_horizontal ? size.x : size.y;
}

int FlatScrollBar::Along(const wxPoint& point) const
{
    return m_horizontal ? point.x : point.y;
}

// Scales position and thumb size to pixels by length over range, in long long against overflow.
// Example with length 200 and range 1000: position 500 with thumb 20 gives 100..104, widened to
// 100..108. Position 980 gives 196..200, which moves to 192..200. A range of 0 has no thumb.
bool FlatScrollBar::GetThumbExtent(int* start, int* end) const
{
    if (m_range == 0)
        return false;
    const long long length = Length();
    int first = int(length * m_position / m_range);
    int last = int(length * (m_position + m_thumbSize) / m_range);
    if (last - first < kMinThumb) {
        if (first > length - kMinThumb) {
            first = int(length) - kMinThumb;
            last = int(length);
        } else {
            last = first + kMinThumb;
        }
    }
    *start = first;
    *end = last;
    return true;
}

// Points outside the client area, or a bar without range, hit nothing. Otherwise the coordinate
// along the bar is compared with the thumb's pixel extent, and both ends count as thumb.
int FlatScrollBar::HitTest(const wxPoint& point) const
{
    const wxSize size = GetClientSize();
    if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y)
        return PART_NONE;
    int start, end;
    if (!GetThumbExtent(&start, &end))
        return PART_NONE;
    const int x = Along(point);
    if (x < start)
        return PART_BEFORE;
    if (x > end)
        return PART_AFTER;
    return PART_THUMB;
}

void FlatScrollBar::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ThemeColour("scrollbar")));
    dc.DrawRectangle(wxRect(size));

    int start, end;
    if (!GetThumbExtent(&start, &end))
        return;
    // The thumb spans the bar's full thickness before it is inset by 2 pixels on each side across
    // the bar.
    wxRect thumb = m_horizontal ? wxRect(start, 0, end - start, size.y) : wxRect(0, start, size.x, end - start);
    if (m_horizontal)
        thumb.Deflate(0, 2);
    else
        thumb.Deflate(2, 0);
    // Any tracker state other than NORMAL draws the hover colour.
    const bool hot = m_tracker.State() != NORMAL;
    dc.SetBrush(wxBrush(ThemeColour(hot ? "scrollbar_tumb_hvr" : "scrollbar_tubm")));
    dc.DrawRoundedRectangle(thumb, 3);
}

void FlatScrollBar::RepaintNow()
{
    // A hidden bar is not painted at once.
    if (!IsShown())
        return;
    Refresh(false);
    Update();
}

void FlatScrollBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void FlatScrollBar::OnLeftDown(wxMouseEvent& event)
{
    const int part = HitTest(event.GetPosition());
    const int x = Along(event.GetPosition());
    const int length = Length();
    // The offset is the press's pixel distance from the thumb's start, so a drag keeps the same
    // grip point. Example with length 200, range 1000 and position 500: a press at 110 gives
    // offset 10.
    if (part == PART_THUMB)
        m_dragOffset = m_range == 0 || length == 0 ? x : x - int(1LL * m_position * length / m_range);
    else if (part == PART_BEFORE)
        DoAction("pageup");
    else if (part == PART_AFTER)
        DoAction("pagedown");
    // The pressed part is recorded for track presses too, so motion drags only after a press on
    // the thumb.
    m_tracker.Press(part);
    RepaintNow();
}

void FlatScrollBar::OnMotion(wxMouseEvent& event)
{
    // Without a press, motion only updates the hovered part and repaints when Hover returns true.
    if (!m_tracker.IsPressed()) {
        if (m_tracker.Hover(HitTest(event.GetPosition())))
            RepaintNow();
        return;
    }
    const int length = Length();
    // Continuing the example, motion to 150 gives (150−10)·1000/200 = 700, which DoAction then
    // clamps.
    if (m_tracker.PressedPart() == PART_THUMB && length > 0) {
        const int x = Along(event.GetPosition());
        DoAction("thumbmove", int(1LL * (x - m_dragOffset) * m_range / length));
    }
}

void FlatScrollBar::OnLeave(wxMouseEvent&)
{
    if (m_tracker.Leave())
        RepaintNow();
}

void FlatScrollBar::OnLeftUp(wxMouseEvent&)
{
    // Repainted so that the thumb colour follows the tracker's new state.
    m_tracker.Release();
    RepaintNow();
}

void FlatScrollBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_tracker.CaptureLost();
    RepaintNow();
}
