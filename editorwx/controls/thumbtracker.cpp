/*
 * Tracks a flat control's thumb look and pressed part, and holds the owner window's mouse capture
 * from Press until Release or CaptureLost.
 */
#include "controls/thumbtracker.h"

#include <wx/window.h>

void ThumbTracker::Press(int part)
{
    if (!m_owner->HasCapture())
        m_owner->CaptureMouse();
    m_captured = true;
    m_pressedPart = part;
    m_state = PRESSED;
}

bool ThumbTracker::Hover(int part)
{
    // Any part but the thumb counts as normal, so moving between track parts reports no change.
    const int state = part == PART_THUMB ? HOVER : NORMAL;
    if (state == m_state)
        return false;
    m_state = state;
    return true;
}

bool ThumbTracker::Leave()
{
    if (m_state == PRESSED)
        return false;
    m_state = NORMAL;
    return true;
}

void ThumbTracker::Release()
{
    m_state = NORMAL;
    if (m_captured) {
        if (m_owner->HasCapture())
            m_owner->ReleaseMouse();
        m_captured = false;
    }
}

void ThumbTracker::CaptureLost()
{
    m_captured = false;
    m_state = NORMAL;
}
