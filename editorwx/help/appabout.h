// The About box: logo, name, version, build date, author, contact links,
// licence and the credit to the GCMC compiler, in theme colours.
#pragma once

#include <wx/dialog.h>

class AppContext;

class AppAbout : public wxDialog {
public:
    // Builds the dialog, sized to its contents and centred on the screen.
    AppAbout(wxWindow* parent, const AppContext& context);

    // Builds the dialog and shows it modally (the "&About..." command).
    static void Run(wxWindow* parent, const AppContext& context);
};
