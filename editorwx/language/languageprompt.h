// The user-interface language question: the languages offered (shown
// untranslated) with the value stored for each in "/QUORVEL" "Language",
// and the single-choice dialog that asks for one.
#pragma once

#include "controls/scopedhook.h"

#include <functional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

struct LanguageRow {
    const char* shown; // "English", "Russian"
    long language;     // the toolkit's language id; 0 = built-in English
};

namespace LanguagePrompt {

// English (0) first, then Russian.
const std::vector<LanguageRow>& Rows();

// What Ask returns when the user cancelled.
constexpr long kCancelled = -1;

// Asks "Select language:" ("Languages"), first row preselected, centred on
// the screen. The stored value of the chosen row, or kCancelled.
long Ask(wxWindow* parent = nullptr);

// Answers the question while it lives (tests): the handler gets the
// message, the caption and the rows' texts and returns the chosen index,
// or -1 for Cancel.
using Hook = ScopedHook<int(const wxString& message, const wxString& caption, const wxArrayString& choices),
                        struct LanguagePromptTag>;

} // namespace LanguagePrompt
