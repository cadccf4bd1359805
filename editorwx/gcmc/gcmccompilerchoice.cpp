/*
 * Lets the user pick the G-code compiler's executable in a file dialog and writes the chosen path
 * to the settings; a cancelled dialog or missing settings leave them untouched.
 */
#include "gcmc/gcmccompilerchoice.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "gcmc/gcmcsettings.h"

bool ChooseGcmcCompiler(wxWindow* parent, wxConfigBase* config)
{
    if (!config)
        return false;
    const wxFileName current(ReadGcmcCompilerSetting(*config));
    wxFileDialog dialog(parent, _("Choose the GCMC compiler"), current.GetPath(), current.GetFullName(),
                        wxFileSelectorDefaultWildcardStr, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    StoreGcmcCompilerSetting(*config, dialog.GetPath());
    return true;
}
