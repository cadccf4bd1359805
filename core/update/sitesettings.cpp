/*
 * Reads the site addresses from the configuration through one helper that trims them, applies a
 * fallback and strips trailing slashes. Every other function derives its answer from WebSite or
 * UpdateServer.
 */
#include "update/sitesettings.h"

#include <wx/config.h>
#include <wx/translation.h>

namespace SiteSettings {

namespace {

wxString ReadAddress(const wxConfigBase* config, const char* key, const wxString& fallback)
{
    wxString value;
    // A null config reads nothing, so the fallback is used.
    if (config)
        value = config->Read(key, wxString());
    value.Trim(true).Trim(false);
    if (value.empty())
        value = fallback;
    // Every trailing "/" is removed, from a read value and a fallback alike. So "x//" gives "x",
    // and appending "/version" yields a single slash.
    while (value.EndsWith("/"))
        value.RemoveLast();
    return value;
}

} // namespace

wxString WebSite(const wxConfigBase* config)
{
    return ReadAddress(config, kWebSiteKey, wxString());
}

bool HasWebSite(const wxConfigBase* config)
{
    return !WebSite(config).empty();
}

wxString UpdateServer(const wxConfigBase* config)
{
    // The web site comes back already trimmed, so it serves as the fallback unchanged.
    return ReadAddress(config, kUpdateServerKey, WebSite(config));
}

bool HasUpdateServer(const wxConfigBase* config)
{
    return !UpdateServer(config).empty();
}

wxString VersionQueryUrl(const wxConfigBase* config)
{
    const wxString server = UpdateServer(config);
    return server.empty() ? wxString() : server + "/version";
}

wxString SiteLink(const wxConfigBase* config, const wxString& suffix)
{
    const wxString site = WebSite(config);
    return site.empty() ? wxString() : site + suffix;
}

wxString NoUpdateServerMessage()
{
    return _("No update server is configured.");
}

} // namespace SiteSettings
