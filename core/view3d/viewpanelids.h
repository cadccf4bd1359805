// The 3D view panel's view and display buttons and the view's display flags,
// named once: the panel makes its buttons with these ids, the canvas keeps
// the flags (the persistent "3DStyle"), and the panel's rules map one to the
// other.
#pragma once

namespace ViewPanelId {
// The camera presets.
constexpr int TOP = 109;
constexpr int ISOMETRIC = 110;
constexpr int BOTTOM = 111;
constexpr int LEFT = 112;
constexpr int RIGHT = 113;
constexpr int FRONT = 114;
constexpr int BACK = 115;
// The display toggles.
constexpr int AXIS = 120;
constexpr int BOX = 122;
constexpr int RAPID = 123;
} // namespace ViewPanelId

namespace ViewDisplay {
constexpr int AXIS = 1;   // arrows and their labels
constexpr int BOX = 4;    // wire box around the path
constexpr int RAPID = 32; // traverse moves
} // namespace ViewDisplay
