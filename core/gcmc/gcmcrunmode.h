// The five ways a GCMC program is compiled, with the line that starts a run
// and the summaries that end it. The texts are the English catalog keys.
#pragma once

enum GcmcRunMode {
    kGcmcCheck = 0,        // compile only
    kGcmcConvert = 1,      // open the G-code in a page
    kGcmcMacro = 2,        // insert the G-code at the caret
    kGcmcDraw = 3,         // draw the G-code
    kGcmcDrawSimulate = 4, // draw it and simulate the cut
};

struct GcmcModeTexts {
    const char* start;
    const char* success; // level 3
    const char* failure; // level 5
    const char* stopped; // level 3: the user stopped the run
};

// Modes outside the table are taken as kGcmcCheck.
const GcmcModeTexts& TextsOfGcmcMode(GcmcRunMode mode);
