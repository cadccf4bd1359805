#include "controls/desktoplauncher.h"

#include <wx/config.h>
#include <wx/utils.h>

#include "app/appservices.h"
#include "prefs/configdata.h"
#include "update/sitesettings.h"

namespace DesktopLauncher {

bool OpenWebPage(const wxString& url)
{
    if (Hook::Current())
        return Hook::Current()(WEB_PAGE, url);
    return wxLaunchDefaultBrowser(url);
}

bool OpenSitePage(const wxString& suffix)
{
    const wxConfigBase* config = ConfigData::Get();
    if (!config)
        config = wxConfigBase::Get(false);
    return OpenWebPage(SiteSettings::SiteLink(config, suffix));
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
