#include "update/appversion.h"

namespace AppVersion {

wxString Text()
{
    return wxString::Format("%d.%d.%d %s", kMajor, kMinor, kBuild, kSuffix);
}

} // namespace AppVersion
