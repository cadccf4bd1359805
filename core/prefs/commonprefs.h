// The editor settings shared by every document, with their built-in values.
#pragma once

#include <nlohmann/json.hpp>
#include <wx/string.h>

#include <optional>
#include <vector>

#include "interpreter/interpreteroptions.h"

struct CommonPrefs {
    bool syntax = true;              // "syntax": the file type's styles are applied
    bool fold = false;               // "fold": kept, not used
    bool indent = true;              // "indent": indent size follows the tab width
    bool wrapMode = false;           // "wrapMode"
    bool displayEOL = false;         // "displayEOL"
    bool indentGuide = false;        // "indentGuide"
    bool lineNumber = true;          // "lineNumber"
    bool longLineOn = false;         // "longLineOn": edge line at column 80
    bool whiteSpace = false;         // "whiteSpace"
    bool visibleHSB = false;         // "visibleHSB"
    bool enableLogExecution = false; // "enableLogExecution"
    int tabWidth = 4;                // "tabWidth"
    int rapidSpeed = 5000;           // "rapidSpeed": mm/min of rapids in the machining-time estimate
    wxString postprocessing;         // "postpocessing": definition file for GCMC conversion
    // How the interpreter reads programs (checking and drawing jobs).
    bool oWordControlFlow = true;            // "oWordControlFlow": O-word sub/call/while/if... steer the program
    std::vector<wxString> subroutineFolders; // "subroutineFolders": searched for name.ngc after the program's folder
    int loopIterationLimit = 10000000;       // "loopIterationLimit": loop passes allowed in one run (above 0)
    int lineLimit = 15000000;                // "lineLimit": lines executed allowed in one run (above 0)
    // "gcmcOutputLimitMB": the GCMC compiler is stopped with an error once
    // its output file is larger (MB; 0 = no limit).
    int gcmcOutputLimitMB = 512;
    // "Default 8-bit encoding": the code page (an iconv name such as
    // "WINDOWS-1251") of files that are neither UTF nor recognised; empty =
    // Windows-1251 with a Russian interface, else ISO-8859-1.
    wxString default8BitEncoding;
    // The machinist's safety checks of checking and drawing jobs (and
    // brelvo-check): each "off", "warning" or "error".
    Interpreter::CheckLevel checkRapidBelowSafeHeight = Interpreter::CheckLevel::Warning; // "checkRapidBelowSafeHeight"
    Interpreter::CheckLevel checkSpindle = Interpreter::CheckLevel::Warning;              // "checkSpindle"
    Interpreter::CheckLevel checkMachineTravel = Interpreter::CheckLevel::Warning;        // "checkMachineTravel"
    Interpreter::CheckLevel checkProgramEnd = Interpreter::CheckLevel::Warning;           // "checkProgramEnd"
    double safeHeight = 0; // "safeHeight": Z of the work coordinates (mm) that rapids keep above
    // "travelXMin" ... "travelZMax": the machine's travel in machine
    // coordinates (mm); null or missing = no limit.
    std::optional<double> travelMin[3];
    std::optional<double> travelMax[3];
    // No keys: the editor always starts writable and in insert mode.
    bool readOnly = false;
    bool overType = false;

    // Takes every key of a preferences file that is present with the right
    // JSON type; the others keep their values.
    // A number out of its range keeps the value too, with a line naming the
    // key added to problems.
    void Apply(const nlohmann::json& file, std::vector<wxString>& problems);
};
