// Events that background jobs queue to their page's worker.
#pragma once

#include <wx/event.h>

#include "types.h"

// Window id of the logger's thread events.
constexpr int ID_LOGGER_EVENT = 6027;

class GCMCConversionEvent;
wxDECLARE_EVENT(EVT_CHECK_FINISHED, GCMCConversionEvent);
wxDECLARE_EVENT(EVT_DRAW_FINISHED, GCMCConversionEvent);

// The summary a check or drawing job sends when it finishes.
class GCMCConversionEvent : public wxThreadEvent {
public:
    explicit GCMCConversionEvent(wxEventType type = EVT_CHECK_FINISHED, int id = wxID_ANY)
        : wxThreadEvent(type, id) {}

    wxEvent* Clone() const override { return new GCMCConversionEvent(*this); }

    double cutting_length = 0;
    double rapid_length = 0;
    Interpreter::Coords box_min;
    Interpreter::Coords box_max;
    bool box_empty = true;
    bool simulate_afterwards = false;
    int error_count = 0;
    int result_code = 0;
};
