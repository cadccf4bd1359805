// The "Save file as" question of a document page goes through here, so that
// tests can answer it without a modal dialog.
#pragma once

#include "controls/scopedhook.h"

#include <functional>

#include <wx/string.h>

class wxWindow;

// The toolkit's save dialog (overwrite prompt on) with a title, the default
// file (a full path: its folder is where the dialog starts) and a filter.
// The chosen full path, or an empty string when the user cancelled. With a
// hook installed, the hook's answer.
wxString AskSaveFileName(wxWindow* parent, const wxString& title, const wxString& defaultFile, const wxString& filter);

// Answers every save dialog while it lives; restores the previous hook.
using SaveFileDialogHook =
    ScopedHook<wxString(const wxString& title, const wxString& defaultFile, const wxString& filter),
               struct SaveFileDialogTag>;
