/*
 * Opens web pages, the site's pages and folders through the desktop's default handlers, unless a
 * Hook is alive; its handler then answers instead, given the kind of target and the text.
 */
#include "desktoplauncher.h"

#include <wx/config.h>
#include <wx/utils.h>

#include "appservices.h"
#include "prefs/configdata.h"
#include "update/sitesettings.h"

namespace DesktopLauncher {

namespace {

Hook::Handler& Current()
{
    static Hook::Handler handler;
    return handler;
}

} // namespace

bool OpenWebPage(const wxString& url)
{
    if (Current())
        return Current()(WEB_PAGE, url);
    return wxLaunchDefaultBrowser(url);
}

bool OpenSitePage(const wxString& suffix)
{
    const wxConfigBase* config = AppServices::GetConfig();
    // Without the application's configuration, the global one is used, and
    // wxConfigBase::Get(false) does not create it.
    if (!config)
        config = wxConfigBase::Get(false);
    return OpenWebPage(SiteSettings::SiteLink(config, suffix));
}

bool OpenFolder(const wxString& path)
{
    if (Current())
        return Current()(FOLDER, path);
    // xdg-open (or the desktop's own opener) started with the path as its
    // one argument.
    return wxLaunchDefaultApplication(path);
}

// Hooks nest: each one keeps the handler it replaced and puts it back when it goes.
Hook::Hook(Handler handler) : m_previous(std::move(Current()))
{
    Current() = std::move(handler);
}

Hook::~Hook()
{
    Current() = std::move(m_previous);
}

} // namespace DesktopLauncher
