// Handing things to the desktop: web addresses to the default browser and
// folders to the default file manager, through the toolkit's launchers
// (the target is passed as one argument, never through a shell).
#pragma once

#include "controls/scopedhook.h"

#include <functional>

#include <wx/string.h>

class wxConfigBase;

namespace DesktopLauncher {

enum Kind { WEB_PAGE, FOLDER };

// Opens an address in the default browser.
bool OpenWebPage(const wxString& url);
// Opens a page of the program's web site: the site's address (a setting,
// read from settings, which may be null) followed by suffix ("#download",
// "/gcodehelp", "" for the home page). Without a site set nothing is opened
// and the answer is false.
bool OpenSitePage(const wxConfigBase* settings, const wxString& suffix);
// Whether the settings name a web site (the web links are offered only then).
bool HasWebSite(const wxConfigBase* settings);
// Whether the settings name an update server (or a web site serving as one).
bool HasUpdateServer(const wxConfigBase* settings);
// Opens a folder in the default file manager.
bool OpenFolder(const wxString& path);

// Receives every launch instead of the desktop while it lives (tests).
using Hook = ScopedHook<bool(Kind kind, const wxString& target), struct DesktopLauncherTag>;

} // namespace DesktopLauncher
