#include "jobs/loggerwnd.h"

#include <wx/event.h>

#include "jobs/workerevents.h"

void LoggerWnd::log_message(int level, int line, const char* text) {
    if (level == Interpreter::LOG_ERROR)
        ++errors_;
    if (!target_)
        return;
    auto* event = new wxThreadEvent(wxEVT_THREAD, ID_LOGGER_EVENT);
    event->SetInt(level);
    event->SetExtraLong(line);
    event->SetString(wxString::FromUTF8(text));
    wxQueueEvent(target_, event);
}
