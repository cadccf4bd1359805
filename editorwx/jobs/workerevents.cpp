/*
 * Defines the event types that check, drawing and simulation jobs queue to their worker.
 */
#include "jobs/workerevents.h"

wxDEFINE_EVENT(EVT_CHECK_FINISHED, GCMCConversionEvent);
wxDEFINE_EVENT(EVT_DRAW_FINISHED, GCMCConversionEvent);
wxDEFINE_EVENT(EVT_SIMULATE_PROGRESS, SimulateThreadEvent);
wxDEFINE_EVENT(EVT_SIMULATE_FINISHED, SimulateThreadEvent);
