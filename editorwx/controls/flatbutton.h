// A flat push button in theme colours, with an optional icon from the art
// provider. A click sends the toolkit's button-clicked event and, when a
// command id is set, queues that menu command to the main frame.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/window.h>

class FlatButton : public wxWindow {
public:
    // Layout and look (the flags member).
    enum Flags {
        LABEL_RIGHT = 0x01,   // label right-aligned
        CENTRE = 0x02,        // label (and icon right of it) centred
        ICON_LEFT = 0x04,     // icon at the left edge, label after it
        ICON_RIGHT = 0x08,    // icon at the right edge
        NO_BACKGROUND = 0x10, // only label and icon are drawn
        ACTIVE = 0x20,        // the active colour slots (toggle buttons when on)
    };

    // Colour slots; the background slot is the mouse state (plus ACTIVE_OFFSET
    // when active), the text slot TEXT plus the mouse state (likewise).
    enum ColourSlot {
        BACKGROUND = 0,
        TEXT = 3,
        ACTIVE_OFFSET = 6,
        BORDER = 12,
        COLOUR_COUNT = 13,
    };

    enum MouseState { NORMAL = 0, HOVER = 1, PRESSED = 2 };

    FlatButton(wxWindow* parent, wxWindowID id, const wxString& label, int flags = 0,
               const wxString& artId = wxString());

    // A mouse-only button: it never takes the keyboard, which stays with
    // the editor or the page, so that the frame's shortcuts keep working
    // (a focused button would swallow them with its keys).
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Loads the colour slots from the theme and, when the button has an art
    // id, its three icons from the art provider; then UpdateMinSize.
    void UpdateThemeColor();
    // The size of the content plus the margins becomes the minimum size.
    void UpdateMinSize();

    // Sends the button-clicked event at once, then queues the command id (when
    // above 0) to the main frame as a menu command.
    virtual void Click();

    bool Enable(bool enable = true) override;

    // Draws the button as it looks now.
    void Draw(wxDC& dc);
    // Where the label and the icon go in the client area (the icon position
    // is wxDefaultPosition without an icon).
    void GetContentLayout(wxRect* label, wxPoint* icon) const;

    int GetMouseState() const { return m_mouseState; }

    // Set directly by owners, who then call UpdateMinSize and Refresh as needed.
    int m_flags;
    wxString m_artId;
    int m_commandId = -1;
    int m_marginX = 6;
    int m_marginY = 4;
    int m_iconGap = 6;
    wxBitmap m_bitmap;
    wxBitmap m_bitmapHover;
    wxBitmap m_bitmapDisabled;
    wxColour m_colours[COLOUR_COUNT];

private:
    void ComputeLayout(const wxRect& client, wxRect* label, wxPoint* icon) const;
    const wxBitmap& CurrentBitmap() const;
    wxColour BackgroundBelow() const;
    void SetMouseState(int state);
    void RepaintNow();

    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSize(wxSizeEvent& event);

    int m_mouseState = NORMAL;
    bool m_captured = false;
};
