#include "update/sitesettings.h"

#include <wx/config.h>

namespace SiteSettings {

namespace {

wxString ReadAddress(const wxConfigBase* config, const char* key, const wxString& fallback)
{
    wxString value;
    if (config)
        value = config->Read(key, wxString());
    value.Trim(true).Trim(false);
    if (value.empty())
        value = fallback;
    while (value.EndsWith("/"))
        value.RemoveLast();
    return value;
}

} // namespace

wxString WebSite(const wxConfigBase* config)
{
    return ReadAddress(config, kWebSiteKey, kDefaultWebSite);
}

wxString UpdateServer(const wxConfigBase* config)
{
    return ReadAddress(config, kUpdateServerKey, WebSite(config));
}

wxString VersionQueryUrl(const wxConfigBase* config)
{
    return UpdateServer(config) + "/version";
}

wxString SiteLink(const wxConfigBase* config, const wxString& suffix)
{
    return WebSite(config) + suffix;
}

} // namespace SiteSettings
