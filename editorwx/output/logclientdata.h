// What the output pane keeps with each of its lines, and sends to the editor
// with the go-to-line command; and a message on its way to the list.
#pragma once

#include <wx/clntdata.h>
#include <wx/string.h>

// One message for the output list, before it is formatted.
struct OutputLine {
    int kind; // the interpreter's log level, or LOG_SUMMARY_ERROR
    wxString text;
    int line; // in the program; 0 or less: none
};

class LogClientData : public wxClientData {
public:
    LogClientData(int line, int kind) : m_line(line), m_kind(kind) {}

    // The message's line number, 1-based; 0 or less: no line.
    int GetLine() const { return m_line; }
    int GetKind() const { return m_kind; }

private:
    int m_line;
    int m_kind;
};
