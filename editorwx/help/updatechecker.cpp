/*
 * Starts the update query with the address from the settings and the language from the paths. Its
 * result comes back as an EVT_UPDATE_CHECKED event queued to the target window.
 */
#include "help/updatechecker.h"

#include <wx/config.h>

#include "context/appcontext.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "update/sitesettings.h"

wxDEFINE_EVENT(EVT_UPDATE_CHECKED, wxThreadEvent);

UpdateQueryOptions UpdateChecker::OptionsFromSettings() const
{
    const wxConfigBase* config = m_context.Config();
    UpdateQueryOptions options;
    // Only the address comes from the settings; the other options keep their defaults.
    options.url = SiteSettings::VersionQueryUrl(config).utf8_string();
    return options;
}

wxString UpdateChecker::LanguageCode() const
{
    const AppPaths* paths = m_context.Paths();
    return paths ? paths->GetLanguageCode() : wxString();
}

void UpdateChecker::Start()
{
    Start(OptionsFromSettings(), LanguageCode());
}

void UpdateChecker::Start(const UpdateQueryOptions& options, const wxString& languageCode)
{
    // Copied so that the callback, which runs on the query's thread, holds only the target pointer
    // and not the checker.
    wxEvtHandler* target = m_target;
    m_query.Start(options, languageCode, [target](const UpdateResult& result) {
        // On the query's thread: only a queued event crosses to the GUI.
        wxThreadEvent* event = new wxThreadEvent(EVT_UPDATE_CHECKED);
        event->SetPayload(result);
        wxQueueEvent(target, event);
    });
}
