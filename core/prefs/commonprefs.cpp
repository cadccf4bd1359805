/*
 * Applies a parsed preferences object onto CommonPrefs key by key, through the shared JSON
 * readers, so a file may hold any subset of the keys. Two local helpers handle the value kinds
 * those readers lack: check levels given as names, and travel limits that may be null. Lines about
 * bad values are appended to problems for the caller to show.
 */
#include "prefs/commonprefs.h"

#include <limits>

#include "prefs/jsonvalues.h"

#include <wx/translation.h>

namespace {

// "off", "warning" or "error"; another text keeps the level, with a line
// naming the key added to problems.
void ReadCheckLevel(const nlohmann::json& file, const char* key, Interpreter::CheckLevel& level,
                    std::vector<wxString>& problems)
{
    // The index of each name is cast to the level, so this order has to follow the values of
    // Interpreter::CheckLevel.
    static const char* const NAMES[] = {"off", "warning", "error"};
    wxString text;
    if (!ReadJsonString(file, key, text))
        return;
    for (int i = 0; i < 3; ++i)
        if (text == NAMES[i]) {
            level = static_cast<Interpreter::CheckLevel>(i);
            return;
        }
    // The message names the level that is kept: "checkSpindle": "warn" while the level is still
    // Warning reports that "warning" is used.
    problems.push_back(wxString::Format(_("\"%s\": \"%s\" is not \"off\", \"warning\" or \"error\"; \"%s\" is used."),
                                        key, text, NAMES[static_cast<int>(level)]));
}

// A limit of the machine's travel: a number, or null for none.
void ReadTravelLimit(const nlohmann::json& file, const char* key, std::optional<double>& limit,
                     std::vector<wxString>& problems)
{
    // There are three cases. A missing key keeps the limit, null removes it, and a number in
    // -1e6..1e6 sets it; for example, "travelZMin": null leaves that axis without a lower limit.
    const nlohmann::json* value = FindJsonMember(file, key);
    if (!value)
        return;
    if (value->is_null()) {
        limit.reset();
        return;
    }
    // The current limit, or 0 when there is none, seeds the reader's output; the limit is assigned
    // only when the read succeeds.
    double number = limit.value_or(0);
    if (ReadJsonNumberInRange(file, key, -1e6, 1e6, number, problems))
        limit = number;
}

} // namespace

void CommonPrefs::Apply(const nlohmann::json& file, std::vector<wxString>& problems)
{
    ReadJsonBool(file, "syntax", syntax);
    ReadJsonBool(file, "fold", fold);
    ReadJsonBool(file, "indent", indent);
    ReadJsonBool(file, "wrapMode", wrapMode);
    ReadJsonBool(file, "displayEOL", displayEOL);
    ReadJsonBool(file, "indentGuide", indentGuide);
    ReadJsonBool(file, "lineNumber", lineNumber);
    ReadJsonBool(file, "longLineOn", longLineOn);
    ReadJsonBool(file, "whiteSpace", whiteSpace);
    ReadJsonBool(file, "visibleHSB", visibleHSB);
    ReadJsonBool(file, "enableLogExecution", enableLogExecution);
    ReadJsonIntInRange(file, "tabWidth", 1, 64, tabWidth, problems);
    ReadJsonIntInRange(file, "rapidSpeed", 1, 1000000, rapidSpeed, problems);
    ReadJsonString(file, "postpocessing", postprocessing);
    ReadJsonBool(file, "oWordControlFlow", oWordControlFlow);
    ReadJsonIntInRange(file, "loopIterationLimit", 1, std::numeric_limits<int>::max(), loopIterationLimit, problems);
    ReadJsonIntInRange(file, "lineLimit", 1, std::numeric_limits<int>::max(), lineLimit, problems);
    // A list of folder paths; entries that are not strings are left out.
    const nlohmann::json* folders = FindJsonMember(file, "subroutineFolders");
    // An array replaces the whole list, so [] clears it; a value that is not an array, or a
    // missing key, keeps the list as it was.
    if (folders && folders->is_array()) {
        subroutineFolders.clear();
        for (const nlohmann::json& folder : *folders)
            if (folder.is_string())
                subroutineFolders.push_back(wxString::FromUTF8(folder.get<std::string>().c_str()));
    }
    ReadJsonString(file, "Default 8-bit encoding", default8BitEncoding);
    // 0 is allowed here and means no limit; the upper bound is 1 << 20 = 1048576 MB.
    ReadJsonIntInRange(file, "gcmcOutputLimitMB", 0, 1 << 20, gcmcOutputLimitMB, problems);
    ReadCheckLevel(file, "checkRapidBelowSafeHeight", checkRapidBelowSafeHeight, problems);
    ReadCheckLevel(file, "checkSpindle", checkSpindle, problems);
    ReadCheckLevel(file, "checkMachineTravel", checkMachineTravel, problems);
    ReadCheckLevel(file, "checkProgramEnd", checkProgramEnd, problems);
    ReadJsonNumberInRange(file, "safeHeight", -1e6, 1e6, safeHeight, problems);
    static const char* const TRAVEL_KEYS[3][2] = {
        {"travelXMin", "travelXMax"}, {"travelYMin", "travelYMax"}, {"travelZMin", "travelZMax"}};
    // Axes 0, 1 and 2 are X, Y and Z, matching the rows of TRAVEL_KEYS and the slots of travelMin
    // and travelMax.
    for (int axis = 0; axis < 3; ++axis) {
        ReadTravelLimit(file, TRAVEL_KEYS[axis][0], travelMin[axis], problems);
        ReadTravelLimit(file, TRAVEL_KEYS[axis][1], travelMax[axis], problems);
    }
}
