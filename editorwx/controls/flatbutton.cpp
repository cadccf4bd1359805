/*
 * Draws a flat themed button and turns mouse presses into clicks. The mouse handlers move the
 * button between normal, hover and pressed, and each change repaints at once. A press captures the
 * mouse so that the release is seen even outside the button, and only a release inside the client
 * area clicks. Colours come from a slot table indexed by state plus the active offset.
 * ComputeLayout places the label and the icon for both Draw and GetContentLayout. UpdateThemeColor
 * must run again after a theme change to reload the colours and icons.
 */
#include "controls/flatbutton.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "art/artids.h"
#include "art/themecolour.h"

namespace {

// Theme keys of the colour slots, in slot order.
const char* const kSlotKeys[FlatButton::COLOUR_COUNT] = {
    "ctrl",
    "ctrl_hover",
    "ctrl_pressed",
    "ctrl_text",
    "ctrl_text_hover",
    "ctrl_text_hover",
    "ctrl_active",
    "ctrl_active_hover",
    "ctrl_active_pressed",
    "ctrl_active_text",
    "control_active_text_hover",
    "control_active_text_hover",
    "border",
};

} // namespace

// The paint handler draws the whole client area itself, so the toolkit does not erase the
// background first. The theme is read after the label is set, so the minimum size covers both text
// and icon.
FlatButton::FlatButton(wxWindow* parent, wxWindowID id, const wxString& label, int flags, const wxString& artId)
    : m_flags(flags), m_artId(artId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
    SetLabel(label);

    Bind(wxEVT_PAINT, &FlatButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &FlatButton::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &FlatButton::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &FlatButton::OnLeftDown, this);
    // A double click arrives in place of the second press, so it is handled as one and fast
    // repeated clicks each count.
    Bind(wxEVT_LEFT_DCLICK, &FlatButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &FlatButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &FlatButton::OnCaptureLost, this);
    Bind(wxEVT_SIZE, &FlatButton::OnSize, this);
    // Consumed without effect.
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent&) {});
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent&) {});
    Bind(wxEVT_KEY_UP, [](wxKeyEvent&) {});

    UpdateThemeColor();
    UpdateMinSize();
}

void FlatButton::UpdateThemeColor()
{
    for (int i = 0; i < COLOUR_COUNT; ++i)
        m_colours[i] = ThemeColour(kSlotKeys[i]);
    // Without an art id the bitmaps are left as they are.
    if (!m_artId.empty()) {
        m_bitmap = wxArtProvider::GetBitmap(m_artId, wxART_MENU);
        m_bitmapHover = wxArtProvider::GetBitmap(m_artId, ART_MENUHOVER_C);
        m_bitmapDisabled = wxArtProvider::GetBitmap(m_artId, ART_MENUDISABLED_C);
        // The icon's width enters the minimum size, so the size is computed again once the bitmaps
        // change.
        UpdateMinSize();
    }
}

// Example with text 40×15, icon 16×16, gap 6 and margins 6 and 4: width 40+6+16+12 = 74, height
// max(15,16)+8 = 24.
void FlatButton::UpdateMinSize()
{
    int w = 0, h = 0;
    const wxString label = GetLabel();
    if (!label.empty()) {
        // Falls back to the system GUI font like Draw does, so measured and drawn text agree.
        wxFont font = GetFont();
        if (!font.IsOk())
            font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        GetTextExtent(label, &w, &h, nullptr, nullptr, &font);
    }
    if (m_bitmap.IsOk()) {
        h = std::max(h, m_bitmap.GetHeight());
        w += (label.empty() ? 0 : m_iconGap) + m_bitmap.GetWidth();
    }
    SetMinSize(wxSize(w + 2 * m_marginX, h + 2 * m_marginY));
}

void FlatButton::Click()
{
    const int commandId = m_commandId; // the handlers may destroy the button
    wxCommandEvent clicked(wxEVT_BUTTON, GetId());
    clicked.SetEventObject(this);
    GetEventHandler()->ProcessEvent(clicked);

    // The frame is looked up at click time; without an application or top window the command is
    // dropped. The command is queued, so it runs after the current handlers return.
    if (commandId > 0) {
        if (wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
            wxQueueEvent(frame->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, commandId));
    }
}

bool FlatButton::Enable(bool enable)
{
    // The base returns false when the state did not change, and no repaint is needed then.
    if (!wxWindow::Enable(enable))
        return false;
    Refresh();
    return true;
}

void FlatButton::GetContentLayout(wxRect* label, wxPoint* icon) const
{
    ComputeLayout(wxRect(GetClientSize()), label, icon);
}

// Example with client width 100, margins 6/4, icon 16 and gap 6: label x 6, width 88−22 = 66. With
// ICON_LEFT the label moves to x 28 and the icon sits at 6. With ICON_RIGHT the icon is at
// 100−6−16−1 = 77. Otherwise the icon follows the label at 6+66+6 = 78.
void FlatButton::ComputeLayout(const wxRect& client, wxRect* label, wxPoint* icon) const
{
    wxRect text = client;
    text.Deflate(m_marginX, m_marginY);
    if (!m_bitmap.IsOk()) {
        *label = text;
        *icon = wxDefaultPosition;
        return;
    }
    const int bitmapWidth = m_bitmap.GetWidth();
    const int k = bitmapWidth + m_iconGap;
    if (m_flags & ICON_LEFT)
        text.x += k;
    text.width -= k;

    int x;
    if (m_flags & ICON_LEFT) {
        x = client.x + m_marginX;
    } else if (m_flags & ICON_RIGHT) {
        x = client.x + client.width - m_marginX - bitmapWidth - 1;
    } else {
        // With CENTRE the label shrinks to its measured width taken from the minimum size, and the
        // block shifts by half the spare width. A client narrower than the minimum starts the
        // block at the client's left edge.
        if (m_flags & CENTRE) {
            // Label and icon centred together as one block.
            const int minWidth = GetMinSize().x;
            text.width = minWidth - 2 * m_marginX - m_iconGap - bitmapWidth;
            text.x = client.width < minWidth ? client.x : client.x + (client.width - minWidth) / 2 + m_marginX;
        }
        x = text.x + text.width + m_iconGap;
    }
    *label = text;
    *icon = wxPoint(x, client.y + (client.height - m_bitmap.GetHeight()) / 2);
}

const wxBitmap& FlatButton::CurrentBitmap() const
{
    // Disabled takes precedence over hover; a missing variant falls back to the normal bitmap.
    if (!IsEnabled() && m_bitmapDisabled.IsOk())
        return m_bitmapDisabled;
    if ((m_mouseState == HOVER || m_mouseState == PRESSED) && m_bitmapHover.IsOk())
        return m_bitmapHover;
    return m_bitmap;
}

wxColour FlatButton::BackgroundBelow() const
{
    // Without an explicitly set own colour, the parent's background is used so that the button
    // blends into its container.
    if (UseBgCol() || !GetParent())
        return GetBackgroundColour();
    return GetParent()->GetBackgroundColour();
}

void FlatButton::Draw(wxDC& dc)
{
    const wxRect client(GetClientSize());
    const int active = (m_flags & ACTIVE) ? ACTIVE_OFFSET : 0;

    if (m_flags & NO_BACKGROUND) {
        // Nothing of its own: the colour of what lies below.
        dc.SetBackground(wxBrush(BackgroundBelow()));
        dc.Clear();
    } else {
        // Slot is BACKGROUND 0 + mouse state + 6 when ACTIVE; an active hovered button uses slot
        // 7.
        dc.SetBrush(wxBrush(m_colours[BACKGROUND + m_mouseState + active]));
        // The constructor passes wxBORDER_NONE, so the border slot is used only once that style
        // has been changed.
        if (HasFlag(wxBORDER_NONE))
            dc.SetPen(*wxTRANSPARENT_PEN);
        else
            dc.SetPen(wxPen(m_colours[BORDER], 1));
        dc.DrawRectangle(client);
    }

    wxRect label;
    wxPoint icon;
    ComputeLayout(client, &label, &icon);

    const wxString text = GetLabel();
    if (!text.empty()) {
        int align = wxALIGN_CENTER_VERTICAL;
        if (m_flags & LABEL_RIGHT)
            align |= wxALIGN_RIGHT;
        else if (m_flags & CENTRE)
            align |= wxALIGN_CENTER_HORIZONTAL;
        wxFont font = GetFont();
        if (!font.IsOk())
            font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        dc.SetFont(font);
        // Text slot TEXT 3 + state + offset; a pressed inactive button uses slot 5.
        dc.SetTextForeground(m_colours[TEXT + m_mouseState + active]);
        dc.DrawLabel(text, label, align);
    }

    const wxBitmap& bitmap = CurrentBitmap();
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, icon, true);
}

void FlatButton::SetMouseState(int state)
{
    m_mouseState = state;
    RepaintNow();
}

// Refresh plus Update paints synchronously, so a state change shows before any long handler runs.
void FlatButton::RepaintNow()
{
    Refresh(false);
    Update();
}

void FlatButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void FlatButton::OnEnter(wxMouseEvent&)
{
    // A press that left and comes back stays pressed; only OnLeftUp or a lost capture ends it.
    SetMouseState(m_mouseState == PRESSED ? PRESSED : HOVER);
}

void FlatButton::OnLeave(wxMouseEvent&)
{
    SetMouseState(m_mouseState == PRESSED ? PRESSED : NORMAL);
}

void FlatButton::OnLeftDown(wxMouseEvent&)
{
    // CaptureMouse must not be called when this window already holds the capture.
    if (!HasCapture())
        CaptureMouse();
    m_captured = true;
    SetMouseState(PRESSED);
}

void FlatButton::OnLeftUp(wxMouseEvent& event)
{
    m_mouseState = NORMAL;
    // m_captured records that this button took the capture, so it releases only a capture it
    // holds.
    if (m_captured) {
        if (HasCapture())
            ReleaseMouse();
        m_captured = false;
    }
    // Repainted to normal before Click, whose handlers may destroy the button; nothing touches the
    // button after Click.
    RepaintNow();
    if (wxRect(GetClientSize()).Contains(event.GetPosition()))
        Click();
}

void FlatButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so only the flag and the state are reset.
    m_captured = false;
    SetMouseState(NORMAL);
}

void FlatButton::OnSize(wxSizeEvent& event)
{
    // A centred block depends on the client width, so the button is repainted; Skip lets the
    // default size handling run.
    if (m_flags & CENTRE)
        Refresh(false);
    event.Skip();
}
