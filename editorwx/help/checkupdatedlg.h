// The update dialog. Run(parent) asks the update server on a worker thread
// while the dialog shows that it is waiting (the window stays responsive and
// Close cancels the wait); then a newer version fills the dialog with its
// description and the offer to open the download page, and any other
// answer closes it and shows a message box:
//   "You have the latest version of the application" (no newer version),
//   "Unable to connect to update server!" (error 1),
//   "Somthing goes wrong :( Version Info not found" (error 2),
// all with the caption "Checking for update".
#pragma once

#include <memory>

#include <wx/dialog.h>

#include "help/updatechecker.h"
#include "update/updatereply.h"

class wxHtmlWindow;

class CheckUpdateDlg : public wxDialog {
public:
    // Waits for the answer of the update server of the context's settings
    // (query started here).
    CheckUpdateDlg(wxWindow* parent, const AppContext& context);
    // Shows an answer already known.
    CheckUpdateDlg(wxWindow* parent, const AppContext& context, const UpdateResult& result);

    // The whole interaction of the "&Check updates" command.
    static void Run(wxWindow* parent, const AppContext& context);
    // The interaction for a known answer (the start-up check's newer
    // version); the message boxes as for Run.
    static void Run(wxWindow* parent, const AppContext& context, const UpdateResult& result);

    bool HasResult() const { return m_hasResult; }
    const UpdateResult& GetResult() const { return m_result; }
    // The description view of a newer version, else null.
    wxHtmlWindow* GetDescriptionView() const { return m_html; }
    wxString GetHeading() const;

private:
    static void Finish(CheckUpdateDlg& dialog, int answer, wxWindow* parent);
    void ShowWaiting();
    void ShowResult(const UpdateResult& result);
    void OnChecked(wxThreadEvent& event);

    const AppContext& m_context;
    UpdateChecker m_checker{this, m_context};
    UpdateResult m_result;
    bool m_hasResult = false;
    wxHtmlWindow* m_html = nullptr;
    wxWindow* m_heading = nullptr;
};
