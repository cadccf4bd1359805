#include "controls/desktoplauncher.h"

#include <wx/config.h>
#include <wx/utils.h>

#include "context/appservices.h"
#include "prefs/configdata.h"
#include "update/sitesettings.h"

namespace DesktopLauncher {

bool OpenWebPage(const wxString& url)
{
    if (Hook::Current())
        return Hook::Current()(WEB_PAGE, url);
    return wxLaunchDefaultBrowser(url);
}

namespace {

const wxConfigBase* Settings()
{
    const wxConfigBase* config = ConfigData::Get();
    return config ? config : wxConfigBase::Get(false);
}

} // namespace

bool OpenSitePage(const wxString& suffix)
{
    const wxString link = SiteSettings::SiteLink(Settings(), suffix);
    return !link.empty() && OpenWebPage(link);
}

bool HasWebSite()
{
    return SiteSettings::HasWebSite(Settings());
}

bool HasUpdateServer()
{
    return SiteSettings::HasUpdateServer(Settings());
}

bool OpenFolder(const wxString& path)
{
    if (Hook::Current())
        return Hook::Current()(FOLDER, path);
    // xdg-open (or the desktop's own opener) started with the path as its
    // one argument.
    return wxLaunchDefaultApplication(path);
}

} // namespace DesktopLauncher
