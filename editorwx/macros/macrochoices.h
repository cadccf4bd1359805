// The two choices of the parameter dialog that hold for the whole run of
// the program (they are not stored in the settings): whether a macro goes
// into a new document, and whether it is inserted as GCMC text.
#pragma once

struct MacroChoices {
    bool newWindow = true;
    bool insertAsGcmc = false;

    // The process's choices.
    static MacroChoices& Get();
};
