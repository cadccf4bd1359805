// The message boxes of the folders pane, the About box and the update check
// go through here, so that tests can answer them without a modal dialog.
#pragma once

#include "controls/scopedhook.h"

#include <functional>

#include <wx/string.h>

class wxWindow;

// The toolkit's message box (centred on parent), or the installed hook's
// answer (wxYES, wxNO, wxOK, wxCANCEL).
int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent = nullptr);

// The same question (wxYES_NO in style) with its two buttons labelled, such
// as "Reload (lose my changes)" and "Keep mine"; the answer is still wxYES
// or wxNO.
int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent,
                   const wxString& yesLabel, const wxString& noLabel);

// Answers every message box while it lives; restores the previous hook.
using MessageBoxHook = ScopedHook<int(const wxString& text, const wxString& caption, long style), struct MessageBoxTag>;
