// The docking art of the main frame's pane manager: pane captions, borders,
// sashes and the pane close button in theme colours.
#pragma once

#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>

class ThemArtProvider : public wxAuiDefaultDockArt {
public:
    // Reads the theme colours right away.
    ThemArtProvider();
    ~ThemArtProvider() override;

    // Re-reads the theme colours, the close button and the caption metrics.
    void UpdateColoursFromSystem() override;

    wxAuiDockArt* Clone() override;

    // The dock art in use by the main frame: the last one made by Rebuild,
    // or nullptr. Not owned: the pane manager given it deletes it.
    static ThemArtProvider* Global();
    // Makes a new art from the current theme and remembers it as the global
    // one. The caller hands it to a pane manager, which owns it.
    static ThemArtProvider* Rebuild();
};
