/*
 * Defines the frame's event types and FileNewEvent. The event's folder and text are deep copies
 * when it is built and on every copy, so a queued event shares no string data with the thread that
 * sent it.
 */
#include "commands/appevents.h"

wxDEFINE_EVENT(EVT_PAGE_MODIFIED, wxCommandEvent);
wxDEFINE_EVENT(EVT_OPEN_FILE, wxCommandEvent);
wxDEFINE_EVENT(EVT_FILE_RENAMED, wxCommandEvent);
wxDEFINE_EVENT(EVT_FILE_DELETING, wxNotifyEvent);
wxDEFINE_EVENT(EVT_FILE_DELETED, wxCommandEvent);
wxDEFINE_EVENT(EVT_FILE_NEW, FileNewEvent);

FileNewEvent::FileNewEvent(int kind, const wxString& folder, const wxString& text)
    : wxCommandEvent(EVT_FILE_NEW), m_text(text.Clone())
{
    SetInt(kind);
    SetString(folder.Clone());
}

FileNewEvent::FileNewEvent(const FileNewEvent& other) : wxCommandEvent(other), m_text(other.m_text.Clone())
{
    SetString(other.GetString().Clone());
}
