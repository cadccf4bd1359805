#include "prefs/commonprefs.h"

#include <limits>

#include "prefs/jsonvalues.h"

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
    ReadJsonIntInRange(file, "loopIterationLimit", 1, std::numeric_limits<int>::max(), loopIterationLimit,
                       problems);
    ReadJsonIntInRange(file, "lineLimit", 1, std::numeric_limits<int>::max(), lineLimit, problems);
    // A list of folder paths; entries that are not strings are left out.
    const nlohmann::json* folders = FindJsonMember(file, "subroutineFolders");
    if (folders && folders->is_array()) {
        subroutineFolders.clear();
        for (const nlohmann::json& folder : *folders)
            if (folder.is_string())
                subroutineFolders.push_back(wxString::FromUTF8(folder.get<std::string>().c_str()));
    }
    ReadJsonString(file, "Default 8-bit encoding", default8BitEncoding);
    ReadJsonIntInRange(file, "gcmcOutputLimitMB", 0, 1 << 20, gcmcOutputLimitMB, problems);
}
