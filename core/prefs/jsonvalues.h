// Typed look-ups in a parsed JSON object. A member that is missing or has
// another JSON type leaves the target as it was and the look-up returns false.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>
#include <wx/string.h>

bool ReadJsonBool(const nlohmann::json& object, const char* key, bool& target);
// Integral numbers only, and only those that fit an int.
bool ReadJsonInt(const nlohmann::json& object, const char* key, int& target);
// An integral number within min..max. A number outside the range, or one
// too large for an int, leaves the target as it was and adds a line naming
// the key to problems; another JSON type is ignored as by ReadJsonInt.
bool ReadJsonIntInRange(const nlohmann::json& object, const char* key, int min, int max, int& target,
                        std::vector<wxString>& problems);
// A number (integral or not) within min..max; out of range as by
// ReadJsonIntInRange.
bool ReadJsonNumberInRange(const nlohmann::json& object, const char* key, double min, double max, double& target,
                           std::vector<wxString>& problems);
// Strings only.
bool ReadJsonString(const nlohmann::json& object, const wxString& key, wxString& target);

// The member as text, whatever its type: a string as it is, a number or a
// boolean as it would be written in JSON; empty when missing or null.
wxString JsonMemberAsText(const nlohmann::json& object, const wxString& key);

// A member's value, or nullptr when the object has no such member (or is no object).
const nlohmann::json* FindJsonMember(const nlohmann::json& object, const wxString& key);
