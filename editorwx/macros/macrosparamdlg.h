// The parameter dialog of one macro: a form with a field per argument (a
// choice for a "list" argument), the macro's description and picture, and
// the two choices where the result goes ("Create new window", "Insert as
// GCMC"). OK takes the entered values into the macro; it refuses a "scalar"
// field that is not a number and a target that cannot take the result.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "controls/scopedhook.h"
#include "macros/macro.h"

class AppPaths;
class wxCheckBox;
class wxControl;

class MacrosParamDlg : public wxDialog {
public:
    // Control ids: the argument fields from kFirstFieldId on, in order.
    enum { kFirstFieldId = 5999, kNewWindowId = 6099, kInsertGcmcId = 6100 };

    // documentKind: that of the current file page (1 G-code, 2 GCMC, ...),
    // 0 when there is none; then the result must go to a new document.
    MacrosParamDlg(Macro& macro, const AppPaths* paths, wxWindow* parent, int documentKind);

    // What OK does. A scalar field that is not a number is named in a
    // message, gets the focus, and nothing changes. Otherwise every value
    // becomes the argument's value and default, the two check boxes become
    // the process's choices, and the target is tested: GCMC text into a
    // G-code document or G-code into a GCMC document (without a new window)
    // is refused with a message. True when the dialog may end with OK.
    bool Accept();

    // The input control of argument i (a wxChoice or a wxTextCtrl).
    wxControl* GetField(size_t i) const { return m_fields[i]; }
    wxCheckBox* GetNewWindowBox() const { return m_newWindow; }
    wxCheckBox* GetInsertGcmcBox() const { return m_insertGcmc; }

private:
    Macro& m_macro;
    int m_documentKind;
    std::vector<wxControl*> m_fields;
    wxCheckBox* m_newWindow = nullptr;
    wxCheckBox* m_insertGcmc = nullptr;
};

// Answers the parameter dialog in place of its modal run (tests): the
// result is the dialog's end code.
using MacrosParamDlgHook = ScopedHook<int(MacrosParamDlg& dialog), struct MacrosParamDlgTag>;

// Runs the dialog modally (or through the hook); true on OK.
bool AskMacroParameters(Macro& macro, const AppPaths* paths, wxWindow* parent, int documentKind);
