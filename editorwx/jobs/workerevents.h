// Events that background jobs queue to their page's worker.
#pragma once

#include <wx/event.h>

#include "interpreter/trackpath.h"
#include "interpreter/types.h"

class GCMCConversionEvent;
wxDECLARE_EVENT(EVT_CHECK_FINISHED, GCMCConversionEvent);
wxDECLARE_EVENT(EVT_DRAW_FINISHED, GCMCConversionEvent);

class SimulateThreadEvent;
wxDECLARE_EVENT(EVT_SIMULATE_PROGRESS, SimulateThreadEvent);
wxDECLARE_EVENT(EVT_SIMULATE_FINISHED, SimulateThreadEvent);

// The summary a check or drawing job sends when it finishes.
class GCMCConversionEvent : public wxThreadEvent {
public:
    explicit GCMCConversionEvent(wxEventType type = EVT_CHECK_FINISHED, int id = wxID_ANY) : wxThreadEvent(type, id) {}

    wxEvent* Clone() const override { return new GCMCConversionEvent(*this); }

    double cutting_length = 0;
    double rapid_length = 0;
    double machining_seconds = 0; // estimated machining time
    Interpreter::Coords box_min;
    Interpreter::Coords box_max;
    bool box_empty = true;
    bool simulate_afterwards = false;
    int error_count = 0;
    int result_code = 0;
};

// A step of the cutting simulation, or its end.
class SimulateThreadEvent : public wxThreadEvent {
public:
    explicit SimulateThreadEvent(wxEventType type = EVT_SIMULATE_PROGRESS, int id = wxID_ANY) : wxThreadEvent(type, id)
    {
    }

    wxEvent* Clone() const override { return new SimulateThreadEvent(*this); }

    int index = -1;                // segment being cut (point index to index + 1); -1 at the end
    int length = -1;               // travelled millimetres, whole; -1 at the end
    Interpreter::TrackPoint point; // the tool; rapid flag and line of the segment's end
};
