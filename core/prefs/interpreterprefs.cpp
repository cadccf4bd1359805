/*
 * Copies CommonPrefs fields one to one into the interpreter's options, converting folder paths to
 * UTF-8 std::string.
 */
#include "prefs/interpreterprefs.h"

Interpreter::InterpreterOptions InterpreterOptionsFrom(const CommonPrefs& prefs)
{
    Interpreter::InterpreterOptions options;
    options.oword_flow = prefs.oWordControlFlow;
    for (const wxString& folder : prefs.subroutineFolders)
        options.subroutine_folders.push_back(std::string(folder.utf8_str()));
    // A limit of 0 or less leaves the options' own default in place.
    if (prefs.loopIterationLimit > 0)
        options.loop_limit = prefs.loopIterationLimit;
    if (prefs.lineLimit > 0)
        options.line_limit = prefs.lineLimit;
    Interpreter::SafetyOptions& safety = options.safety;
    safety.rapid_below_safe_height = prefs.checkRapidBelowSafeHeight;
    safety.spindle = prefs.checkSpindle;
    safety.travel = prefs.checkMachineTravel;
    safety.program_end = prefs.checkProgramEnd;
    safety.safe_height = prefs.safeHeight;
    // An unset optional is copied across as no limit on that axis.
    for (int axis = 0; axis < 3; ++axis) {
        safety.travel_min[axis] = prefs.travelMin[axis];
        safety.travel_max[axis] = prefs.travelMax[axis];
    }
    return options;
}
