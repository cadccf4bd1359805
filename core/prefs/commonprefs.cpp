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
    ReadJsonString(file, "postpocessing", postprocessing);
}
