/*
 * Maps a run mode to the four texts that open and close its run. Convert, macro and
 * draw-with-simulation share the converting texts, drawing reuses the checking summaries, and
 * check or any unknown mode gets the checking texts; the texts stay untranslated keys.
 */
#include "gcmc/gcmcrunmode.h"

#include <wx/translation.h>

namespace {

const GcmcModeTexts kChecking = {wxTRANSLATE("Start checking..."), wxTRANSLATE("Checking completed with no error"),
                                 wxTRANSLATE("Checking completed with errors"), wxTRANSLATE("Checking stopped.")};
// kChecking must stay defined above this line, because its members are read here while kDrawing is
// initialized.
const GcmcModeTexts kDrawing = {wxTRANSLATE("Start checking..."), kChecking.success, kChecking.failure,
                                kChecking.stopped};
const GcmcModeTexts kConverting = {wxTRANSLATE("Start converting..."),
                                   wxTRANSLATE("Converting completed with no error"),
                                   wxTRANSLATE("Converting completed with errors"), wxTRANSLATE("Converting stopped.")};

} // namespace

const GcmcModeTexts& TextsOfGcmcMode(GcmcRunMode mode)
{
    switch (mode) {
    case kGcmcConvert:
    case kGcmcMacro:
    case kGcmcDrawSimulate:
        return kConverting;
    case kGcmcDraw:
        return kDrawing;
    // Reached by kGcmcCheck and by any value outside the enum, such as a mode cast from 7.
    default:
        return kChecking;
    }
}
