// The update query for windows: it runs on a thread of its own and its
// result comes back to a window as a queued EVT_UPDATE_CHECKED event on the
// GUI thread. The frame uses it for the silent check at start-up (command
// ID_CMD_CHECK_UPDATES sent by itself): on a newer version it shows the CheckUpdateDlg with
// the result; nothing is shown otherwise.
#pragma once

#include <wx/event.h>

#include "update/asyncupdatequery.h"

// Payload: UpdateResult (event.GetPayload<UpdateResult>()).
wxDECLARE_EVENT(EVT_UPDATE_CHECKED, wxThreadEvent);

class AppContext;

class UpdateChecker {
public:
    // target receives EVT_UPDATE_CHECKED; it and the context must outlive
    // the checker.
    UpdateChecker(wxEvtHandler* target, const AppContext& context) : m_target(target), m_context(context) {}
    // Cancels a query still running: no event comes after that.
    ~UpdateChecker() = default;

    // Asks the server of the settings ("/QUORVEL" "UpdateServer", else
    // "WebSite") for the version, in the interface language.
    void Start();
    void Start(const UpdateQueryOptions& options, const wxString& languageCode);
    void Cancel() { m_query.Cancel(); }
    bool IsRunning() const { return m_query.IsRunning(); }

    // The query options of the context's settings.
    UpdateQueryOptions OptionsFromSettings() const;
    // The interface language code of the context's paths.
    wxString LanguageCode() const;

private:
    wxEvtHandler* m_target;
    const AppContext& m_context;
    AsyncUpdateQuery m_query;
};
