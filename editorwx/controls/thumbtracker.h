// The mouse handling that the flat scroll bar and the flat slider share: the
// parts of the control a point can hit, the thumb's look (normal, under the
// mouse, pressed), the part the left button went down on, and the mouse
// capture while the button is held. The controls hit-test and act; the
// tracker keeps the state and says when the look changed.
#pragma once

class wxWindow;

// Both controls take these names as their own (FlatSlider::PART_THUMB, ...).
struct FlatThumbParts {
    enum Part { PART_NONE = 0, PART_THUMB = 1, PART_BEFORE = 2, PART_AFTER = 3 };
    enum ThumbState { NORMAL = 0, HOVER = 1, PRESSED = 2 };
};

class ThumbTracker : public FlatThumbParts {
public:
    explicit ThumbTracker(wxWindow* owner) : m_owner(owner) {}

    int State() const { return m_state; }
    bool IsPressed() const { return m_state == PRESSED; }
    // The part the button went down on; PART_NONE before any press.
    int PressedPart() const { return m_pressedPart; }

    // The left button went down on a part: the mouse is captured and the
    // thumb looks pressed.
    void Press(int part);
    // The mouse moved over a part with no button held: the thumb looks
    // hovered when the part is the thumb. True when the look changed.
    bool Hover(int part);
    // The mouse left the control: the thumb looks normal unless pressed.
    // True when the look changed.
    bool Leave();
    // The left button went up: the capture ends, the thumb looks normal.
    void Release();
    // The system took the capture away.
    void CaptureLost();

private:
    wxWindow* m_owner;
    int m_state = NORMAL;
    int m_pressedPart = PART_NONE;
    bool m_captured = false;
};
