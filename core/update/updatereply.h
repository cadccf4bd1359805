// The update server's reply: a small XML document with the latest version
// and its description, read with rapidxml.
#pragma once

#include <wx/string.h>

struct UpdateResult {
    enum Error {
        NONE = 0,
        UNREACHABLE = 1,    // no connection, or the request failed
        NO_VERSION = 2,     // the reply is not well-formed XML or names no version
        NOT_CONFIGURED = 3, // no update server is set: nothing was asked
    };

    bool newer = false;
    wxString version;
    wxString description; // HTML
    int error = NONE;
};

// The content of the first element named tag (in document order, at any
// depth) of an XML text: its text with the entities and CDATA sections
// read, and the elements inside it written back as markup. Empty when there
// is no such element or the text is not well-formed XML (a nesting deeper
// than the reader allows included). Names are case-sensitive.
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
// the body is not well-formed XML or the version is empty.
UpdateResult ParseUpdateReply(const wxString& body, const wxString& languageCode);
