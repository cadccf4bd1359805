/*
 * Draws and runs a themed horizontal slider on a plain window, standing in for the toolkit slider
 * with the same style bits, events and geometry queries. Values live in m_min, m_max and m_value;
 * SetValue and SetRange only clamp and repaint, while mouse input goes through HitTest and
 * DoAction to ChangeValueTo, which sends wxEVT_SLIDER, and then to SendScrollEvent. UpdateGeometry
 * splits the client area into m_labelRect and m_sliderRect on each resize, and the shaft, thumb
 * and tick positions are derived from m_sliderRect each time they are needed. The thumb's hover
 * and press state comes from m_tracker and sets how the thumb is drawn.
 */
#include "controls/flatslider.h"

#include <algorithm>

#include <wx/dcbuffer.h>

#include "art/themecolour.h"

namespace {

constexpr int kShaftHeight = 4;
constexpr int kTickLength = 6;
constexpr int kLabelMargin = 2;
constexpr long kSideBits = wxSL_LEFT | wxSL_TOP | wxSL_RIGHT | wxSL_BOTTOM;
constexpr long kAnySideBits = kSideBits | wxSL_BOTH; // 0x07c0

} // namespace

FlatSlider::FlatSlider(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue, const wxPoint& pos,
                       const wxSize& size, long style)
    : m_style(style)
{
    // The paint handler clears and draws the whole client area itself, so the toolkit must not
    // erase the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, wxBORDER_NONE, "panel");
    // m_min and m_max start at 0, so a range of 0..0 returns early here; SetValue then clamps the
    // initial value into the range.
    SetRange(minValue, maxValue);
    SetValue(value);
    SetInitialSize(size);
    // Called after SetInitialSize so the label and slider rectangles match the size the window was
    // given.
    UpdateGeometry();

    Bind(wxEVT_PAINT, &FlatSlider::OnPaint, this);
    Bind(wxEVT_SIZE, &FlatSlider::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &FlatSlider::OnLeftDown, this);
    // A quick second click pages or grabs again, just as a single press does.
    Bind(wxEVT_LEFT_DCLICK, &FlatSlider::OnLeftDown, this);
    Bind(wxEVT_MOTION, &FlatSlider::OnMotion, this);
    Bind(wxEVT_ENTER_WINDOW, &FlatSlider::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &FlatSlider::OnLeave, this);
    Bind(wxEVT_LEFT_UP, &FlatSlider::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &FlatSlider::OnCaptureLost, this);
    // Consumed without effect.
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent&) {});
}

// ---- values -----------------------------------------------------------------

void FlatSlider::SetRange(int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // Skipping an unchanged range avoids a needless repaint and geometry pass.
    if (lo == m_min && hi == m_max)
        return;
    m_min = lo;
    m_max = hi;
    SetValue(m_value); // clamps it into the new range
    // The label size is measured from the minimum and maximum texts, so new bounds can move the
    // slider rectangle.
    if (HasLabels())
        UpdateGeometry();
    Refresh();
}

void FlatSlider::SetValue(int v)
{
    // Example: with range 0..10, SetValue(15) stores 10 and SetValue(-3) stores 0.
    v = std::max(m_min, std::min(v, m_max));
    if (v == m_value)
        return;
    m_value = v;
    Refresh();
}

void FlatSlider::SetTickFreq(int n)
{
    // Tick frequency must be at least 1; anything less is rejected with a debug assertion and
    // leaves the old value.
    wxCHECK_RET(n >= 1, "invalid slider tick frequency");
    if (n == m_tickFreq)
        return;
    m_tickFreq = n;
    Refresh();
}

void FlatSlider::SetPageSize(int n)
{
    wxCHECK_RET(n >= 0, "invalid slider page size");
    m_pageSize = n;
}

int FlatSlider::GetPageSize() const
{
    // The first read stores the tick frequency in m_pageSize, so later SetTickFreq calls no longer
    // change the page size.
    if (m_pageSize == 0)
        m_pageSize = m_tickFreq;
    return m_pageSize;
}

bool FlatSlider::ChangeValueTo(int v)
{
    // The equality test comes first, so asking for the current value returns false without the
    // range check.
    if (v == m_value)
        return false;
    wxCHECK_MSG(v >= m_min && v <= m_max, false, "invalid slider value");

    wxCommandEvent event(wxEVT_SLIDER, GetId());
    event.SetInt(v);
    event.SetEventObject(this);
    // Handlers run and can read GetValue while it is still the old value; the new one is only in
    // the event.
    GetEventHandler()->ProcessEvent(event);

    m_value = v;
    RepaintNow();
    return true;
}

bool FlatSlider::DoAction(const wxString& action, int n)
{
    // Sums are formed in long long and clamped before narrowing, so paging near INT_MAX cannot
    // overflow.
    auto clamp = [this](long long x) { return int(std::max<long long>(m_min, std::min<long long>(x, m_max))); };
    int target;
    wxEventType type;
    if (action == "start") {
        target = m_min;
        type = wxEVT_SCROLL_TOP;
    } else if (action == "end") {
        target = m_max;
        type = wxEVT_SCROLL_BOTTOM;
    } else if (action == "pagechange") {
        // n counts pages: OnLeftDown passes -1 for a click before the thumb and +1 after it.
        target = clamp(m_value + 1LL * n * GetPageSize());
        type = wxEVT_SCROLL_CHANGED;
    } else if (action == "pageup") {
        target = clamp(1LL * m_value - GetPageSize());
        type = wxEVT_SCROLL_PAGEUP;
    } else if (action == "pagedown") {
        target = clamp(1LL * m_value + GetPageSize());
        type = wxEVT_SCROLL_PAGEDOWN;
    } else if (action == "thumbdrag" || action == "thumbmove") {
        RepaintNow();
        // The drag value is not clamped here; ChangeValueTo rejects one outside the range.
        target = n;
        type = wxEVT_SCROLL_THUMBTRACK;
    } else if (action == "thumbrelease") {
        target = n;
        type = wxEVT_SCROLL_THUMBRELEASE;
    } else {
        return false;
    }
    // The scroll event goes out even when ChangeValueTo found no change, such as paging at an end.
    ChangeValueTo(target);
    SendScrollEvent(type, target);
    return true;
}

void FlatSlider::SendScrollEvent(wxEventType type, int position)
{
    wxScrollEvent event(type, GetId(), position, wxHORIZONTAL);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

wxString FlatSlider::FormatValue(int v)
{
    return wxString::Format("x%d", v);
}

// ---- geometry ---------------------------------------------------------------

bool FlatSlider::HasLabels() const
{
    // Both the labels flag and a side flag are needed; labels without a side draw no middle label.
    return (m_style & wxSL_LABELS) && (m_style & kSideBits);
}

wxSize FlatSlider::ThumbSize() const
{
    // The tall thumb goes with min/max labels and is drawn as a rounded rectangle, the small one
    // as a circle.
    return (m_style & wxSL_MIN_MAX_LABELS) ? wxSize(8, 24) : wxSize(10, 10);
}

wxSize FlatSlider::CalcLabelSize() const
{
    // The minimum/maximum labels are drawn without a side too, so they are
    // measured then as well.
    wxCHECK_MSG(HasAnyLabel(), wxSize(0, 0), "shouldn't be called");
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const wxFont font = GetFont();
    GetTextExtent(FormatValue(m_min), &w1, &h1, nullptr, nullptr, &font);
    GetTextExtent(FormatValue(m_max), &w2, &h2, nullptr, nullptr, &font);
    return wxSize(std::max(w1, w2), std::max(h1, h2));
}

void FlatSlider::GetSliderLabelsSides(bool* upper, bool* lower) const
{
    *upper = *lower = false;
    // Without the ticks flag both sides stay false, so callers draw no ticks and keep the shaft at
    // its default height.
    if (!(m_style & wxSL_TICKS))
        return;
    if (m_style & wxSL_BOTH) {
        *upper = *lower = true;
    } else if (m_style & wxSL_TOP) {
        *upper = true;
    } else if (m_style & wxSL_BOTTOM) {
        *lower = true;
    } else {
        wxFAIL_MSG("inconsistent wxSlider flags");
    }
}

wxSize FlatSlider::DoGetBestSize() const
{
    const wxSize thumb = ThumbSize();
    // Example: a 10x10 thumb with ticks on one side gives 40 by 14 + 6 = 20 before any label is
    // added.
    wxSize best(40, thumb.y + 4);
    if ((m_style & wxSL_TICKS) && (m_style & kAnySideBits))
        best.y += (m_style & wxSL_BOTH) ? 2 * kTickLength : kTickLength;
    if (HasAnyLabel()) {
        const wxSize label = CalcLabelSize();
        if (m_style & (wxSL_LEFT | wxSL_RIGHT))
            best.x += label.x + kLabelMargin;
        else if (m_style & (wxSL_TOP | wxSL_BOTTOM))
            best.y += label.y + kLabelMargin;
        // Min/max labels add room for two label widths plus 4 pixels along the bar.
        if (m_style & wxSL_MIN_MAX_LABELS)
            best.x += 2 * label.x + 4;
    }
    return best;
}

void FlatSlider::UpdateGeometry()
{
    const wxSize client = GetClientSize();
    wxRect slider(client);
    if (HasAnyLabel()) {
        const wxSize label = CalcLabelSize();
        // The label rect starts at the top-left corner and is moved to the bottom or right edge
        // when that side is chosen.
        m_labelRect = wxRect(wxPoint(0, 0), label);
        if (m_style & wxSL_TOP) {
            slider.y += label.y + kLabelMargin;
            slider.height -= label.y + kLabelMargin;
        } else if (m_style & wxSL_BOTTOM) {
            m_labelRect.y += slider.height - label.y;
            slider.height -= label.y + kLabelMargin;
        } else if (m_style & wxSL_LEFT) {
            slider.x += label.x + kLabelMargin;
            slider.width -= label.x + kLabelMargin;
        } else if (m_style & wxSL_RIGHT) {
            m_labelRect.x += slider.width - label.x;
            slider.width -= label.x + kLabelMargin;
        }
    }
    // The slider keeps at least the thumb's height, unless the client area is shorter than the
    // thumb.
    slider.height = std::max(slider.height, std::min(client.y, ThumbSize().y));
    m_sliderRect = slider;
}

wxRect FlatSlider::GetShaftRect() const
{
    const wxRect& p = m_sliderRect;
    // a is half the thumb height; by default the shaft sits a pixels below the slider top so the
    // centred thumb starts at that top.
    const int a = ThumbSize().y / 2;
    bool upper = false, lower = false;
    if ((m_style & wxSL_TICKS) && (m_style & kAnySideBits))
        GetSliderLabelsSides(&upper, &lower);
    wxRect shaft(p.x + m_endInset, p.y + a, p.width - 2 * m_endInset, kShaftHeight);
    // With ticks on both sides the shaft is centred vertically, but never higher than a.
    if (upper && lower)
        shaft.y = p.y + std::max(a, (p.height - kShaftHeight) / 2);
    else if (upper)
        shaft.y = p.y + std::max(a, p.height - a - kShaftHeight);
    return shaft;
}

wxRect FlatSlider::GetThumbRect() const
{
    const wxRect shaft = GetShaftRect();
    const wxSize size = ThumbSize();
    // The thumb is centred vertically on the shaft.
    wxRect thumb(shaft.x, shaft.y + (kShaftHeight - size.y) / 2, size.x, size.y);
    if (m_max != m_min)
        thumb.x += int(1LL * (m_value - m_min) * (shaft.width - size.x) / (m_max - m_min));
    return thumb;
}

int FlatSlider::HitTest(const wxPoint& point) const
{
    const wxRect shaft = GetShaftRect();
    const wxRect thumb = GetThumbRect();
    // Points outside both the shaft and the thumb belong to no part, which OnMotion uses to end
    // the hover.
    if (!shaft.Contains(point) && !thumb.Contains(point))
        return PART_NONE;
    const int x = point.x;
    // Points on the shaft left of the thumb page down; those right of it page up.
    if (shaft.x <= x && x < thumb.x)
        return PART_BEFORE;
    if (x <= thumb.GetRight() || x > shaft.GetRight())
        return PART_THUMB;
    return PART_AFTER;
}

// ---- drawing ----------------------------------------------------------------

void FlatSlider::Draw(wxDC& dc)
{
    // Without a colour of its own the slider shows its parent's background.
    const wxColour background = UseBgCol() || !GetParent() ? GetBackgroundColour() : GetParent()->GetBackgroundColour();
    // Clearing with the chosen colour paints the whole buffered area before anything else is
    // drawn.
    dc.SetBackground(wxBrush(background));
    dc.Clear();

    const wxRect shaft = GetShaftRect();
    const wxRect thumb = GetThumbRect();
    const wxColour coloured = ThemeColour("slider_shaft_colored");

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ThemeColour("slider_shaft")));
    dc.DrawRoundedRectangle(shaft, 2);
    // The filled part is as wide as the thumb's x coordinate.
    dc.SetBrush(wxBrush(coloured));
    dc.DrawRoundedRectangle(wxRect(shaft.x, shaft.y, thumb.x, shaft.height), 2);

    if ((m_style & wxSL_TICKS) && (m_style & kAnySideBits)) {
        bool upper, lower;
        GetSliderLabelsSides(&upper, &lower);
        const int g = thumb.width / 2;
        const int v = thumb.height / 2;
        const int x1 = shaft.x + g;
        const int x2 = shaft.GetRight() - g;
        // Three ticks, at the start, middle and end; they are inset by half the thumb width so
        // they fall at the thumb's centre at the minimum and near it at the maximum.
        const int xs[3] = {x1, x1 + (x2 - x1) / 2, x2};
        dc.SetPen(*wxBLACK_PEN);
        // Ticks start half a thumb height off the shaft and run to the slider rect's edge, and are
        // drawn only when that leaves room.
        const int upperStart = shaft.y - v;
        const int lowerStart = shaft.y + shaft.height + v;
        for (int x : xs) {
            if (upper && m_sliderRect.y < upperStart)
                dc.DrawLine(x, upperStart, x, m_sliderRect.y);
            if (lower && lowerStart < m_sliderRect.GetBottom())
                dc.DrawLine(x, lowerStart, x, m_sliderRect.GetBottom());
        }
    }

    const bool hot = m_tracker.State() != NORMAL;
    dc.SetPen(*wxTRANSPARENT_PEN);
    // A hovered or pressed thumb is drawn darker than the filled shaft.
    dc.SetBrush(wxBrush(hot ? coloured.ChangeLightness(80) : coloured));
    if (m_style & wxSL_MIN_MAX_LABELS)
        dc.DrawRoundedRectangle(thumb, 4);
    else
        dc.DrawEllipse(thumb);

    if (HasAnyLabel())
        DrawLabels(dc, shaft, thumb);
}

void FlatSlider::DrawLabels(wxDC& dc, const wxRect& shaft, const wxRect& thumb)
{
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());

    if (HasLabels()) {
        wxRect middle = m_labelRect;
        int align;
        if (m_style & (wxSL_TOP | wxSL_BOTTOM)) {
            middle.x = shaft.x + (shaft.width - middle.width) / 2;
            // Above or below the shaft, the middle label is centred over the shaft; beside it, the
            // label is centred on the thumb's height.
            align = wxALIGN_CENTER_HORIZONTAL | ((m_style & wxSL_TOP) ? wxALIGN_TOP : wxALIGN_BOTTOM);
        } else {
            middle.y = thumb.y + (thumb.height - middle.height) / 2;
            align = wxALIGN_CENTER_VERTICAL | ((m_style & wxSL_LEFT) ? wxALIGN_LEFT : wxALIGN_RIGHT);
        }
        dc.DrawLabel(FormatValue((m_max - m_min) / 2), middle, align);
    }

    if (m_style & wxSL_MIN_MAX_LABELS) {
        wxRect rect = m_labelRect;
        // The min/max labels share one rect spanning the shaft, told apart only by their
        // alignment.
        rect.x = shaft.x;
        rect.width = shaft.width;
        int minAlign = wxALIGN_LEFT | wxALIGN_TOP;
        int maxAlign = wxALIGN_LEFT | wxALIGN_TOP;
        if (m_style & wxSL_TOP) {
            maxAlign = wxALIGN_RIGHT | wxALIGN_TOP;
        } else if (m_style & wxSL_BOTTOM) {
            minAlign = wxALIGN_LEFT | wxALIGN_BOTTOM;
            maxAlign = wxALIGN_RIGHT | wxALIGN_BOTTOM;
        } else if (m_style & wxSL_LEFT) {
            minAlign = maxAlign = wxALIGN_LEFT | wxALIGN_BOTTOM;
        } else if (m_style & wxSL_RIGHT) {
            minAlign = maxAlign = wxALIGN_RIGHT | wxALIGN_TOP;
        }
        dc.DrawLabel(FormatValue(m_min), rect, minAlign);
        dc.DrawLabel(FormatValue(m_max), rect, maxAlign);
    }
}

void FlatSlider::RepaintNow()
{
    // Refresh without erasing, then Update, paints at once so a drag shows each step before the
    // next mouse event.
    Refresh(false);
    Update();
}

// ---- events -----------------------------------------------------------------

void FlatSlider::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void FlatSlider::OnSize(wxSizeEvent& event)
{
    UpdateGeometry();
    Refresh(false);
    // Skipped so the toolkit's own size handling still runs.
    event.Skip();
}

void FlatSlider::OnLeftDown(wxMouseEvent& event)
{
    const int part = HitTest(event.GetPosition());
    if (part == PART_THUMB)
        m_dragOffset = event.GetX() - GetThumbRect().x;
    else if (part == PART_BEFORE)
        DoAction("pagechange", -1);
    else if (part == PART_AFTER)
        DoAction("pagechange", +1);
    // The tracker records the pressed part even for a page click, so motion while held does not
    // drag unless the thumb was pressed.
    m_tracker.Press(part);
    RepaintNow();
}

void FlatSlider::OnMotion(wxMouseEvent& event)
{
    if (!m_tracker.IsPressed()) {
        // Repaints only when the tracker reports that the hovered part changed.
        if (m_tracker.Hover(HitTest(event.GetPosition())))
            RepaintNow();
        return;
    }
    if (m_tracker.PressedPart() != PART_THUMB)
        return;
    const wxRect shaft = GetShaftRect();
    const int span = shaft.width - ThumbSize().x;
    const int x = event.GetX() - m_dragOffset;
    int v = m_min;
    if (span > 0 && shaft.x < x)
        v = int(std::min<long long>(m_max, m_min + 1LL * (m_max - m_min) * (x - shaft.x) / span));
    DoAction("thumbmove", v);
}

void FlatSlider::OnLeave(wxMouseEvent&)
{
    if (m_tracker.Leave())
        RepaintNow();
}

void FlatSlider::OnLeftUp(wxMouseEvent&)
{
    m_tracker.Release();
    RepaintNow();
}

void FlatSlider::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_tracker.CaptureLost();
    RepaintNow();
}
