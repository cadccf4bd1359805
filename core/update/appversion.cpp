/*
 * Builds the version text from the header's constants; a non-empty suffix follows after one space.
 */
#include "update/appversion.h"

namespace AppVersion {

wxString Numbers()
{
    return wxString::Format("%d.%d.%d", kMajor, kMinor, kBuild);
}

wxString Text()
{
    const wxString suffix = kSuffix;
    return suffix.empty() ? Numbers() : wxString::Format("%s %s", Numbers(), suffix);
}

} // namespace AppVersion
