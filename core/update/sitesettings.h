// The program's web site and update server: settings of the group "/QUORVEL"
// ("WebSite", "UpdateServer"). Both are empty unless a user or a
// distribution sets them; while empty the program makes no network call and
// offers no web link.
#pragma once

#include <wx/string.h>

class wxConfigBase;

namespace SiteSettings {

constexpr const char* kWebSiteKey = "/QUORVEL/WebSite";
constexpr const char* kUpdateServerKey = "/QUORVEL/UpdateServer";

// The web site's base address without a trailing "/", empty when none is
// set; config may be null.
wxString WebSite(const wxConfigBase* config);
bool HasWebSite(const wxConfigBase* config);
// The update server's base address: its own setting, else the web site;
// empty when neither is set.
wxString UpdateServer(const wxConfigBase* config);
bool HasUpdateServer(const wxConfigBase* config);
// The address of the version reply: the update server + "/version"; empty
// without an update server.
wxString VersionQueryUrl(const wxConfigBase* config);
// The web site + suffix ("#download", "/gcodehelp", "" ...); empty without a
// web site.
wxString SiteLink(const wxConfigBase* config, const wxString& suffix);

// What "Check for update" says while no update server is set (translated).
wxString NoUpdateServerMessage();

} // namespace SiteSettings
