// The main frame's notebook as the features that make or fill documents see
// it (the macro library): the window their commands and dialogs belong to,
// the current page and a new one. The frame implements it.
#pragma once

#include <wx/string.h>

class AppContext;
class FilePage;
class wxWindow;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The frame: where menu commands arrive, the parent of dialogs.
    virtual wxWindow* HostWindow() = 0;
    // The document page in front, null when the front page is no document.
    virtual FilePage* GetCurrentFilePage() const = 0;
    // A new empty document of a kind (FILETYPE_GCODE or FILETYPE_GCMC) in a
    // folder (may be empty), put in front.
    virtual FilePage* NewFile(int kind, const wxString& folder, bool closeWelcome) = 0;
    // What the application handed to the frame.
    virtual const AppContext& Context() const = 0;
};
