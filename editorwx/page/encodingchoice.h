// The question "which encoding?" of "Reopen with encoding…" and "Save with
// encoding…" goes through here, so that tests can answer it without a modal
// dialog.
#pragma once

#include "controls/scopedhook.h"

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "programsource/textencoding.h"

class wxWindow;

// The toolkit's single-choice dialog listing the offered encodings (their
// shown names), with current preselected when it is one of them. False when
// the user cancelled; otherwise chosen holds the answer.
bool AskEncoding(wxWindow* parent, const wxString& caption, const FileEncoding& current, FileEncoding& chosen);

// Answers every encoding question while it lives: the handler gets the
// caption and the shown names and returns the chosen index, or -1 for
// Cancel.
using EncodingChoiceHook =
    ScopedHook<int(const wxString& caption, const wxArrayString& choices), struct EncodingChoiceTag>;
