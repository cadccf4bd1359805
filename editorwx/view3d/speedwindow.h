// The speed chooser of the 3D view panel: a borderless popup with one
// slider for the simulation's speed factor (x1 to x50). It goes away when
// the user clicks elsewhere or its slider loses the keyboard focus.
#pragma once

#include <wx/popupwin.h>

class FlatSlider;

class SpeedWindow : public wxPopupTransientWindow {
public:
    enum { ID_SPEED_SLIDER = 159, MIN_SPEED = 1, MAX_SPEED = 50, WIDTH = 150 };

    // The slider starts at speed; the owner binds its scroll events.
    SpeedWindow(wxWindow* parent, int speed);

    // Shows the popup with its right edge at right_x and its bottom at
    // bottom_y (parent client coordinates), the slider taking the focus.
    void ShowAbove(int right_x, int bottom_y);

    FlatSlider* GetSlider() const { return m_slider; }

protected:
    void OnDismiss() override;

private:
    void OnSliderKillFocus(wxFocusEvent& event);

    FlatSlider* m_slider;
    bool m_closing = false;
};
