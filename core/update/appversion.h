// The program's version and build date, as shown on the welcome page, in the
// About box and compared with the update server's answer.
#pragma once

#include <wx/string.h>

namespace AppVersion {

constexpr int kMajor = 0;
constexpr int kMinor = 1;
constexpr int kBuild = 259;
constexpr const char* kSuffix = "beta";
constexpr const char* kBuildDate = "Nov 25 2019";

// "0.1.259 beta"
wxString Text();

} // namespace AppVersion
