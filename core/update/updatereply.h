// The update server's reply: a small XML-like text with the latest version
// and its description, read by plain tag search (no XML parsing).
#pragma once

#include <wx/string.h>

struct UpdateResult {
    enum Error {
        NONE = 0,
        UNREACHABLE = 1, // no connection, or the request failed
        NO_VERSION = 2,  // the reply names no version
        NOT_CONFIGURED = 3, // no update server is set: nothing was asked
    };

    bool newer = false;
    wxString version;
    wxString description; // HTML
    int error = NONE;
};

// The text between the first "<tag>" and the first "</tag>" when the
// opening tag comes first; otherwise empty.
wxString TagValue(const wxString& text, const wxString& tag);

struct VersionNumber {
    long major = 0;
    long minor = 0;
    long build = 0;
};

// "major.minor.build[.anything]": each part is the number its leading
// decimal digits make; a missing part or one without digits is 0.
VersionNumber ParseVersionNumber(const wxString& text);

// Whether a version text names a later version than the running program.
bool IsNewerThanRunning(const wxString& version);

// The result of a reply body: the version (blanks around it dropped); the
// description for the interface language ("description" + code) or, when
// that is missing or blank, the plain "description"; error NO_VERSION when
// the version is empty.
UpdateResult ParseUpdateReply(const wxString& body, const wxString& languageCode);
