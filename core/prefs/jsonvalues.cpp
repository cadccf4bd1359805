/*
 * Typed readers over a parsed object, all built on FindJsonMember. The range readers add one
 * translated line per rejected value to the caller's problems list, which callers show together
 * later. The target keeps its earlier value, and the line names that value as the one used.
 */
#include "prefs/jsonvalues.h"

#include <cmath>
#include <limits>

#include <wx/translation.h>

const nlohmann::json* FindJsonMember(const nlohmann::json& object, const wxString& key)
{
    if (!object.is_object())
        return nullptr;
    // nlohmann keys are UTF-8 std::string, so the wxString key is converted before the look-up.
    const auto it = object.find(std::string(key.utf8_str()));
    return it == object.end() ? nullptr : &*it;
}

bool ReadJsonBool(const nlohmann::json& object, const char* key, bool& target)
{
    const nlohmann::json* value = FindJsonMember(object, key);
    if (!value || !value->is_boolean())
        return false;
    target = value->get<bool>();
    return true;
}

bool ReadJsonInt(const nlohmann::json& object, const char* key, int& target)
{
    const nlohmann::json* value = FindJsonMember(object, key);
    if (!value)
        return false;
    // nlohmann stores non-negative integers as unsigned and negative ones as signed, so each is
    // checked against int's limits. A value parsed as floating point, such as 3.0, falls through
    // to false.
    if (value->is_number_unsigned()) {
        const auto v = value->get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<int>::max()))
            return false;
        target = int(v);
        return true;
    }
    if (value->is_number_integer()) {
        const auto v = value->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        target = int(v);
        return true;
    }
    return false;
}

bool ReadJsonIntInRange(const nlohmann::json& object, const char* key, int min, int max, int& target,
                        std::vector<wxString>& problems)
{
    const nlohmann::json* value = FindJsonMember(object, key);
    // is_number_integer holds for signed and unsigned alike, so a fraction like 12.5 returns false
    // silently, while an integer too large for int fails ReadJsonInt and is reported. Example:
    // with min 1, max 200, value 300 and target 10, the line is "fontsize": 300 is not between 1
    // and 200; 10 is used.
    if (!value || !value->is_number_integer())
        return false;
    int number = 0;
    if (ReadJsonInt(object, key, number) && number >= min && number <= max) {
        target = number;
        return true;
    }
    problems.push_back(wxString::Format(_("\"%s\": %s is not between %d and %d; %d is used."), key,
                                        wxString::FromUTF8(value->dump()), min, max, target));
    return false;
}

namespace {

// A bound as a user writes it: whole numbers without a fraction or an
// exponent, in the C locale.
wxString NumberText(double value)
{
    // Example: 200.0 prints as "200", and 0.5 goes through FromCDouble as "0.5".
    if (value == static_cast<double>(static_cast<long long>(value)) && std::abs(value) < 1e15)
        return wxString::Format("%lld", static_cast<long long>(value));
    return wxString::FromCDouble(value);
}

} // namespace

bool ReadJsonNumberInRange(const nlohmann::json& object, const char* key, double min, double max, double& target,
                           std::vector<wxString>& problems)
{
    const nlohmann::json* value = FindJsonMember(object, key);
    if (!value || !value->is_number())
        return false;
    const double number = value->get<double>();
    if (number >= min && number <= max) {
        target = number;
        return true;
    }
    problems.push_back(wxString::Format(_("\"%s\": %s is not between %s and %s; %s is used."), key,
                                        wxString::FromUTF8(value->dump()), NumberText(min), NumberText(max),
                                        NumberText(target)));
    return false;
}

bool ReadJsonString(const nlohmann::json& object, const wxString& key, wxString& target)
{
    const nlohmann::json* value = FindJsonMember(object, key);
    if (!value || !value->is_string())
        return false;
    target = wxString::FromUTF8(value->get_ref<const std::string&>());
    return true;
}

wxString JsonMemberAsText(const nlohmann::json& object, const wxString& key)
{
    const nlohmann::json* value = FindJsonMember(object, key);
    // A boolean gives "true" or "false"; an array or object gives its compact JSON text.
    if (!value || value->is_null())
        return wxString();
    if (value->is_string())
        return wxString::FromUTF8(value->get_ref<const std::string&>());
    // dump() writes numbers in the C locale whatever the process locale is.
    return wxString::FromUTF8(value->dump());
}
