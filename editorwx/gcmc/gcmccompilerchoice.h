// "GCMC compiler..." of the Preferences menu: the user picks the compiler's
// executable with a file chooser; it is kept in the persistent settings.
#pragma once

class wxWindow;

// Shows the chooser starting at the current choice; true when one was stored.
bool ChooseGcmcCompiler(wxWindow* parent);
