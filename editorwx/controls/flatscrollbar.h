// A themed scroll bar that drives another window. It is a scroll bar object
// for windows that expect one, but a plain window underneath: its scroll
// events go straight to the target window, which turns them into its own
// scrolling.
#pragma once

#include <wx/scrolbar.h>

#include "controls/thumbtracker.h"

// Parts of the bar under a point and the thumb's looks: FlatThumbParts.
class FlatScrollBar : public wxScrollBar, public FlatThumbParts {
public:
    // target: the window scrolled, not owned. horizontal: 0 for a vertical bar.
    FlatScrollBar(wxWindow* parent, wxWindow* target, int horizontal);

    int GetThumbPosition() const override { return m_position; }
    int GetThumbSize() const override { return m_thumbSize; }
    int GetPageSize() const override { return m_pageSize; }
    int GetRange() const override { return m_range; }

    // Limits the position to 0 .. range - thumb size.
    void SetThumbPosition(int position) override;
    // Stores the values; the bar shows itself only while range > page size.
    void SetScrollbar(int position, int thumbSize, int range, int pageSize, bool refresh = true) override;

    // The native bar's single setters would touch a native widget that this
    // bar does not have; these go through SetScrollbar instead.
    void SetThumbSize(int thumbSize);
    void SetPageSize(int pageSize);
    void SetRange(int range);

    // "thumbmove", "lineup", "linedown", "pageup", "pagedown", "start",
    // "end", "thumbdrag" or "thumbrelease": moves the thumb and sends the
    // matching scroll event to the target when the position changed (always
    // for "thumbrelease").
    void DoAction(const wxString& action, int n = 0);

    // The thumb's first and last pixel along the bar; false without a thumb.
    bool GetThumbExtent(int* start, int* end) const;
    // The part under a point of the client area.
    int HitTest(const wxPoint& point) const;
    int GetMouseState() const { return m_tracker.State(); }

    // Draws the bar as it looks now.
    void Draw(wxDC& dc);

private:
    int Length() const;
    int Along(const wxPoint& point) const;
    void SendScrollEvent(wxEventType type);
    void RepaintNow();

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    int m_horizontal;
    wxWindow* m_target;
    int m_pageSize = 0;
    int m_position = 0;
    int m_range = 0;
    int m_thumbSize = 0;
    ThumbTracker m_tracker{this};
    int m_dragOffset = 0;
};
