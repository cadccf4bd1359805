#include "update/updatereply.h"

#include <climits>
#include <tuple>

#include "update/appversion.h"

wxString TagValue(const wxString& text, const wxString& tag)
{
    const wxString open = wxString::Format("<%s>", tag);
    const wxString close = wxString::Format("</%s>", tag);
    const size_t start = text.find(open);
    const size_t end = text.find(close);
    if (start == wxString::npos || end == wxString::npos || start >= end)
        return wxString();
    const size_t valueStart = start + open.length();
    if (valueStart > end)
        return wxString();
    return text.substr(valueStart, end - valueStart);
}

namespace {

long LeadingNumber(const wxString& part)
{
    size_t i = 0;
    while (i < part.length() && (part[i] == ' ' || part[i] == '\t'))
        ++i;
    long value = 0;
    for (; i < part.length() && part[i] >= '0' && part[i] <= '9'; ++i) {
        const int digit = int(part[i].GetValue() - '0');
        if (value > (LONG_MAX - digit) / 10)
            return LONG_MAX;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

VersionNumber ParseVersionNumber(const wxString& text)
{
    long parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3 && start <= text.length(); ++i) {
        size_t dot = text.find('.', start);
        if (dot == wxString::npos)
            dot = text.length();
        parts[i] = LeadingNumber(text.substr(start, dot - start));
        start = dot + 1;
    }
    return VersionNumber{parts[0], parts[1], parts[2]};
}

bool IsNewerThanRunning(const wxString& version)
{
    const VersionNumber v = ParseVersionNumber(version);
    return std::make_tuple(v.major, v.minor, v.build)
           > std::make_tuple(long(AppVersion::kMajor), long(AppVersion::kMinor),
                             long(AppVersion::kBuild));
}

UpdateResult ParseUpdateReply(const wxString& body, const wxString& languageCode)
{
    UpdateResult result;
    result.version = TagValue(body, "version");
    result.version.Trim(true).Trim(false);

    wxString description = TagValue(body, "description" + languageCode);
    if (wxString(description).Trim(true).Trim(false).empty())
        description = TagValue(body, "description");
    result.description = description;

    if (result.version.empty()) {
        result.error = UpdateResult::NO_VERSION;
        return result;
    }
    result.newer = IsNewerThanRunning(result.version);
    return result;
}
