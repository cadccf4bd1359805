// Resizing a window whose panes an AUI manager lays out.
#pragma once

class wxAuiManager;

// The toolkit's pane manager, on every size change of its window, lays the
// panes out and then paints the whole window at once (the GTK 3 build has no
// other way to draw its sashes). A nested manager does the same for its own
// window, and each forced paint draws everything invalid in the top window
// before the layout is finished: the editor and the 3D view were painted six
// and ten times per resize. After this call the manager of `manager` lays out
// on a size change and leaves the painting to the toolkit's next frame; the
// window's own size handlers still run. Call it after SetManagedWindow.
void LayOutPanesWithoutForcedPaint(wxAuiManager& manager);
