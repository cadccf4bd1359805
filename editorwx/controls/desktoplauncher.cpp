/*
 * Sends web addresses and folders to the desktop unless a hook is installed; the hook then gets
 * the kind and the target, and its answer is returned. Site pages are built from the settings, and
 * an empty link means no site, so nothing is launched.
 */
#include "controls/desktoplauncher.h"

#include <wx/config.h>
#include <wx/utils.h>

#include "update/sitesettings.h"

namespace DesktopLauncher {

bool OpenWebPage(const wxString& url)
{
    if (Hook::Current())
        return Hook::Current()(WEB_PAGE, url);
    return wxLaunchDefaultBrowser(url);
}

bool OpenSitePage(const wxConfigBase* settings, const wxString& suffix)
{
    const wxString link = SiteSettings::SiteLink(settings, suffix);
    return !link.empty() && OpenWebPage(link);
}

bool HasWebSite(const wxConfigBase* settings)
{
    return SiteSettings::HasWebSite(settings);
}

bool HasUpdateServer(const wxConfigBase* settings)
{
    return SiteSettings::HasUpdateServer(settings);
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
