/*
 * Builds and runs the speed popup: a FlatSlider filling a fixed-width window, coloured from the
 * theme's window colours. ShowAbove places and opens the popup with the focus on the slider. The
 * popup closes either through the toolkit's dismiss or when the slider loses focus. Both paths end
 * in OnDismiss, which m_closing lets run only once.
 */
#include "view3d/speedwindow.h"

#include "art/themecolour.h"
#include "controls/flatslider.h"

SpeedWindow::SpeedWindow(wxWindow* parent, int speed) : wxPopupTransientWindow(parent, wxBORDER_NONE)
{
    m_slider = new FlatSlider(this, ID_SPEED_SLIDER, speed, MIN_SPEED, MAX_SPEED, wxDefaultPosition, wxDefaultSize,
                              wxSL_HORIZONTAL | wxSL_VALUE_LABEL | wxSL_MIN_MAX_LABELS | wxSL_AUTOTICKS | wxSL_BOTTOM);
    m_slider->SetTickFreq(10);
    const wxColour background = ThemeColour("window");
    const wxColour text = ThemeColour("window_txt");
    SetBackgroundColour(background);
    m_slider->SetBackgroundColour(background);
    m_slider->SetForegroundColour(text);
    // The popup's height follows the slider's best height, so the slider fills it exactly at WIDTH
    // pixels wide.
    const int height = m_slider->GetBestSize().y;
    SetClientSize(WIDTH, height);
    m_slider->SetSize(0, 0, WIDTH, height);
    m_slider->Bind(wxEVT_KILL_FOCUS, &SpeedWindow::OnSliderKillFocus, this);
}

void SpeedWindow::ShowAbove(int right_x, int bottom_y)
{
    const wxSize size = GetSize();
    // The popup's own size is subtracted so that its bottom-right corner lands on the given point.
    const wxPoint corner = GetParent()->ClientToScreen(wxPoint(right_x - size.x, bottom_y - size.y));
    Position(corner, wxSize(0, 0));
    Popup(m_slider);
    m_slider->SetFocus();
}

void SpeedWindow::OnDismiss()
{
    if (m_closing)
        return;
    m_closing = true;
    Destroy(); // delayed: the popup may be inside one of its own handlers
}

void SpeedWindow::OnSliderKillFocus(wxFocusEvent& event)
{
    // The event is skipped so the slider keeps its default focus handling.
    event.Skip();
    if (m_closing || !IsShown())
        return;
    // The popup is hidden, then OnDismiss is called so this path also destroys the window;
    // m_closing blocks a second run.
    Dismiss();
    OnDismiss();
}
