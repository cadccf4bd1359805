// A themed horizontal slider with optional ticks and value labels. It takes
// the toolkit's slider style bits and sends the toolkit's slider and scroll
// events.
#pragma once

#include <wx/slider.h>
#include <wx/window.h>

#include "controls/thumbtracker.h"

class FlatSlider : public wxWindow, public FlatThumbParts {
public:
    FlatSlider(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxSL_HORIZONTAL);

    // The smaller bound becomes the minimum; the value is clamped into the
    // new range.
    void SetRange(int a, int b);
    // Clamps v into the range and stores it; sends no event.
    void SetValue(int v);
    int GetValue() const { return m_value; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetTickFreq() const { return m_tickFreq; }
    void SetTickFreq(int n);
    void SetPageSize(int n);
    // The page size; 0 means the tick frequency.
    int GetPageSize() const;

    // The user-driven value change: sends the slider event (with the new
    // value, while the slider still holds the old one), then stores v.
    // False when v is the value already or lies outside the range.
    bool ChangeValueTo(int v);
    // "start", "end", "pagechange", "pageup", "pagedown", "thumbdrag",
    // "thumbmove" or "thumbrelease": changes the value and sends the scroll
    // event of the action. False for any other action.
    bool DoAction(const wxString& action, int n = 0);

    // The text of a value label: "x%d".
    static wxString FormatValue(int v);
    // The larger width and height of the minimum and maximum labels.
    wxSize CalcLabelSize() const;
    // Whether ticks go on the upper and on the lower side of the shaft.
    void GetSliderLabelsSides(bool* upper, bool* lower) const;

    // Geometry of the moment, in client coordinates.
    wxRect GetShaftRect() const;
    wxRect GetThumbRect() const;
    wxRect GetSliderRect() const { return m_sliderRect; }
    wxRect GetLabelRect() const { return m_labelRect; }
    int HitTest(const wxPoint& point) const;
    int GetThumbState() const { return m_tracker.State(); }
    long GetStyle() const { return m_style; }

    // Draws the slider as it looks now.
    void Draw(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;

private:
    bool HasLabels() const;
    bool HasAnyLabel() const { return HasLabels() || (m_style & wxSL_MIN_MAX_LABELS); }
    wxSize ThumbSize() const;
    void UpdateGeometry();
    void DrawLabels(wxDC& dc, const wxRect& shaft, const wxRect& thumb);
    void SendScrollEvent(wxEventType type, int position);
    void RepaintNow();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    long m_style;
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    int m_tickFreq = 1;
    mutable int m_pageSize = 0;
    ThumbTracker m_tracker{this};
    int m_dragOffset = 0;
    int m_endInset = 6;
    wxRect m_sliderRect;
    wxRect m_labelRect;
};
