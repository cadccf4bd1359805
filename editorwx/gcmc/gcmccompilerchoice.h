// "GCMC compiler..." of the Preferences menu: the user picks the compiler's
// executable with a file chooser; it is kept in the persistent settings.
#pragma once

class wxConfigBase;
class wxWindow;

// Shows the chooser starting at the current choice of the settings; true
// when one was stored (never without settings).
bool ChooseGcmcCompiler(wxWindow* parent, wxConfigBase* config);
