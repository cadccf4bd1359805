// The program's icons as two-colour XPM images compiled into it: the art
// provider's icon set and the shapes of the notebook's tab buttons.
#pragma once

struct ArtIcon {
    const char* id;         // art id, e.g. "ART_SAVE_C"
    const char* const* xpm; // the image's lines
};

// The image of an art id, or nullptr when the program has no icon for it.
const char* const* FindArtIconXpm(const char* artId);

// Every icon of the set, in table order.
const ArtIcon* ArtIconsBegin();
const ArtIcon* ArtIconsEnd();

// 16 x 16 shapes of the notebook's scroll and window-list buttons.
enum class TabButtonShape { ScrollLeft, ScrollRight, WindowList };
const char* const* TabButtonXpm(TabButtonShape shape);
