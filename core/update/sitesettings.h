// The program's web site and update server: settings of the group "/QUORVEL"
// ("WebSite", "UpdateServer"), with a placeholder site as default.
#pragma once

#include <wx/string.h>

class wxConfigBase;

namespace SiteSettings {

constexpr const char* kWebSiteKey = "/QUORVEL/WebSite";
constexpr const char* kUpdateServerKey = "/QUORVEL/UpdateServer";
constexpr const char* kDefaultWebSite = "https://brelvo.example.org";

// The web site's base address without a trailing "/"; config may be null.
wxString WebSite(const wxConfigBase* config);
// The update server's base address: its own setting, else the web site.
wxString UpdateServer(const wxConfigBase* config);
// The address of the version reply: the update server + "/version".
wxString VersionQueryUrl(const wxConfigBase* config);
// The web site + suffix ("#download", "/gcodehelp", "" ...).
wxString SiteLink(const wxConfigBase* config, const wxString& suffix);

} // namespace SiteSettings
