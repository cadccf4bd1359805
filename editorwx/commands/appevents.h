// The main frame's own events: sent by editors, the folders pane and the
// transformation job, handled by the frame.
#pragma once

#include <wx/event.h>

class FileNewEvent;

// An editor's modified-and-writable state changed; the event object is the
// editor.
wxDECLARE_EVENT(EVT_PAGE_MODIFIED, wxCommandEvent);
// Open a file; the string is its name, absolute or relative to the sender's
// document, the event object the sender.
wxDECLARE_EVENT(EVT_OPEN_FILE, wxCommandEvent);
// A file was renamed; the string is the old full path, the client object a
// wxStringClientData with the new one.
wxDECLARE_EVENT(EVT_FILE_RENAMED, wxCommandEvent);
// A file is about to be deleted; the string is its full path. Sent (and
// processed at once) before the file is removed: a handler vetoes it to keep
// the file, for instance when the user cancels the question about an open
// document's unsaved changes.
wxDECLARE_EVENT(EVT_FILE_DELETING, wxNotifyEvent);
// A file was deleted; the string is its full path.
wxDECLARE_EVENT(EVT_FILE_DELETED, wxCommandEvent);
// Make a new document; see FileNewEvent.
wxDECLARE_EVENT(EVT_FILE_NEW, FileNewEvent);

// A request for a new document of a kind (the integer: 1 G-code, 2 GCMC) in
// a folder (the string, may be empty) holding a text. Worker threads queue
// it, so a copy owns deep copies of its texts.
class FileNewEvent : public wxCommandEvent {
public:
    explicit FileNewEvent(int kind = 1, const wxString& folder = wxString(), const wxString& text = wxString());
    FileNewEvent(const FileNewEvent& other);

    wxEvent* Clone() const override { return new FileNewEvent(*this); }

    int GetKind() const { return GetInt(); }
    wxString GetFolder() const { return GetString(); }
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text.Clone(); }

private:
    wxString m_text;
};
