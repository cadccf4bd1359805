// "Macroses List": every macro of the library by name, with the selected
// one's description and picture. Its result is the chosen macro's index.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "controls/scopedhook.h"
#include "macros/macro.h"

class AppPaths;
class wxListBox;
class wxStaticBitmap;
class wxStaticText;

class MacrosesDlg : public wxDialog {
public:
    MacrosesDlg(const std::vector<Macro>& macros, const AppPaths* paths, wxWindow* parent);

    // The selected index after OK, else -1.
    int GetChoice() const { return m_choice; }
    // Shows macro index's description and picture (and selects it).
    void Select(int index);
    // What a click on OK does: the selection becomes the choice.
    void Accept();

    wxListBox* GetList() const { return m_list; }
    wxStaticText* GetDescription() const { return m_description; }
    wxStaticBitmap* GetPicture() const { return m_picture; }

private:
    void OnSelect(wxCommandEvent& event);

    const std::vector<Macro>& m_macros;
    wxListBox* m_list = nullptr;
    wxStaticText* m_description = nullptr;
    const AppPaths* m_paths;
    wxStaticBitmap* m_picture = nullptr;
    int m_choice = -1;
};

// Answers the list dialog in place of its modal run (tests): the result is
// the dialog's end code.
using MacrosesDlgHook = ScopedHook<int(MacrosesDlg& dialog), struct MacrosesDlgTag>;

// Runs the dialog modally (or through the hook); the chosen index or -1.
int ChooseMacro(const std::vector<Macro>& macros, const AppPaths* paths, wxWindow* parent);
