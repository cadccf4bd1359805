#include "prefs/commonprefs.h"

#include "prefs/jsonvalues.h"

void CommonPrefs::Apply(const nlohmann::json& file)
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
    ReadJsonInt(file, "tabWidth", tabWidth);
    ReadJsonInt(file, "rapidSpeed", rapidSpeed);
    ReadJsonString(file, "postpocessing", postprocessing);
    ReadJsonBool(file, "oWordControlFlow", oWordControlFlow);
    int limit = 0;
    if (ReadJsonInt(file, "loopIterationLimit", limit) && limit > 0)
        loopIterationLimit = limit;
    if (ReadJsonInt(file, "lineLimit", limit) && limit > 0)
        lineLimit = limit;
    // A list of folder paths; entries that are not strings are left out.
    const nlohmann::json* folders = FindJsonMember(file, "subroutineFolders");
    if (folders && folders->is_array()) {
        subroutineFolders.clear();
        for (const nlohmann::json& folder : *folders)
            if (folder.is_string())
                subroutineFolders.push_back(wxString::FromUTF8(folder.get<std::string>().c_str()));
    }
    ReadJsonString(file, "Default 8-bit encoding", default8BitEncoding);
}
