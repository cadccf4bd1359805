/*
 * Runs the update dialog in two stages: first a waiting text while the worker query runs, then,
 * for a newer version, the version heading, description and buttons built in place. OnChecked
 * stores the queued result and either ends the modal loop or rebuilds the contents. The second
 * constructor starts from a known result instead. Both Run functions end in Finish, which opens
 * the download page on OK. Without a newer version, Finish shows a message box chosen by the
 * error.
 */
#include "help/checkupdatedlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "art/themecolour.h"
#include "context/appcontext.h"
#include "controls/desktoplauncher.h"
#include "controls/flatstaticline.h"
#include "controls/messagebox.h"
#include "prefs/configdata.h"
#include "update/appversion.h"
#include "update/sitesettings.h"

namespace {

// Shown as they are, without translation, unlike the texts passed through _().
const char* const kUnreachable = "Unable to connect to update server!";
const char* const kNoVersion = "Somthing goes wrong :( Version Info not found";

} // namespace

CheckUpdateDlg::CheckUpdateDlg(wxWindow* parent, const AppContext& context)
    : wxDialog(parent, wxID_ANY, _("Checking for update"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      m_context(context)
{
    // Bound before the query starts, so a result queued at once already has a handler.
    Bind(EVT_UPDATE_CHECKED, &CheckUpdateDlg::OnChecked, this);
    ShowWaiting();
    m_checker.Start();
}

CheckUpdateDlg::CheckUpdateDlg(wxWindow* parent, const AppContext& context, const UpdateResult& result)
    : wxDialog(parent, wxID_ANY, _("Checking for update"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      m_context(context)
{
    m_result = result;
    m_hasResult = true;
    if (result.newer)
        ShowResult(result);
}

void CheckUpdateDlg::ShowWaiting()
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, _("Checking for update...")), 0, wxALL, 20);
    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_CLOSE));
    buttons->Realize();
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Makes the Close button, like Escape, end the modal loop with wxID_CANCEL.
    SetEscapeId(wxID_CLOSE);
    SetSizerAndFit(column);
    CentreOnParent();
}

void CheckUpdateDlg::OnChecked(wxThreadEvent& event)
{
    m_result = event.GetPayload<UpdateResult>();
    m_hasResult = true;
    if (!m_result.newer) {
        if (IsModal())
            EndModal(wxID_CANCEL);
        return;
    }
    ShowResult(m_result);
}

void CheckUpdateDlg::ShowResult(const UpdateResult& result)
{
    // Removes the waiting text and its Close button; Freeze keeps the half-built window from being
    // drawn until Thaw.
    Freeze();
    DestroyChildren();
    SetTitle(_("Checking for update"));

    wxString description = result.description;
    // Trims a copy, so only the test ignores surrounding white space; a blank description is
    // replaced.
    if (wxString(description).Trim(true).Trim(false).empty())
        description = _("No description");

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    wxStaticText* heading = new wxStaticText(
        this, wxID_ANY, wxString::Format(_("Version avalible: %s  (Current: %s)"), result.version, AppVersion::Text()),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    heading->SetFont(wxFontInfo(10).Bold());
    m_heading = heading;
    column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    FlatStaticLine* line = new FlatStaticLine(this, wxID_ANY);
    line->SetForegroundColour(ThemeColour("static_line"));
    column->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    // The display the window is on, or the first display when it lies on none.
    const wxRect display =
        wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND ? 0u : unsigned(wxDisplay::GetFromWindow(this)))
            .GetGeometry();
    // This is 48% of the display's width: on a 1920-pixel display, int(921.6) = 921.
    const int width = int(display.width * 0.8 * 0.6);
    m_html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(width, 240), wxHW_SCROLLBAR_AUTO, "htmlWindow");
    m_html->SetBorders(0);
    m_html->SetPage(description);
    m_html->SetHTMLBackgroundColour(GetBackgroundColour());
    const int rendered = m_html->GetInternalRepresentation() ? m_html->GetInternalRepresentation()->GetHeight() : 0;
    // The height is at least 240 pixels and at most 60% of the display height, unless that limit
    // is below 240. On a 1080-pixel display, a page 900 high gets 648 and one 100 high gets 240;
    // with nothing laid out, rendered is 0 and the result is 240.
    const int height = std::max(240, std::min(rendered, int(display.height * 0.6)));
    m_html->SetMinSize(wxSize(width, height));
    column->Add(m_html, 1, wxEXPAND | wxALL, 10);

    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    wxButton* ok = new wxButton(this, wxID_OK, _("Open download page..."));
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CLOSE));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    ok->SetDefault();
    SetEscapeId(wxID_CLOSE);

    // Replaces the waiting stage's sizer; the size hints and Fit then size the window to the new
    // contents.
    SetSizer(column);
    column->SetSizeHints(this);
    Fit();
    Thaw();
    CentreOnParent();
}

wxString CheckUpdateDlg::GetHeading() const
{
    return m_heading ? m_heading->GetLabel() : wxString();
}

void CheckUpdateDlg::Run(wxWindow* parent, const AppContext& context)
{
    CheckUpdateDlg dialog(parent, context);
    const int answer = dialog.ShowModal();
    // Stops a query still running before the dialog, which is its event target, goes out of scope.
    dialog.m_checker.Cancel();
    if (!dialog.HasResult())
        return; // closed while waiting
    Finish(dialog, answer, parent);
}

void CheckUpdateDlg::Run(wxWindow* parent, const AppContext& context, const UpdateResult& result)
{
    CheckUpdateDlg dialog(parent, context, result);
    // Without a newer version there is no modal loop, and Finish goes straight to the message box.
    const int answer = result.newer ? dialog.ShowModal() : wxID_CANCEL;
    Finish(dialog, answer, parent);
}

void CheckUpdateDlg::Finish(CheckUpdateDlg& dialog, int answer, wxWindow* parent)
{
    const UpdateResult& result = dialog.GetResult();
    if (result.newer) {
        if (answer == wxID_OK)
            DesktopLauncher::OpenSitePage(dialog.m_context.Config(), "#download");
        return;
    }
    // Hidden so that it does not stay on screen behind the message box.
    dialog.Hide();
    const wxString caption = _("Checking for update");
    switch (result.error) {
    case UpdateResult::NONE:
        ShowMessageBox(_("You have the latest version of the application"), caption, wxOK, parent);
        break;
    case UpdateResult::UNREACHABLE:
        ShowMessageBox(kUnreachable, caption, wxOK, parent);
        break;
    case UpdateResult::NOT_CONFIGURED:
        ShowMessageBox(SiteSettings::NoUpdateServerMessage(), caption, wxOK, parent);
        break;
    default:
        ShowMessageBox(kNoVersion, caption, wxOK, parent);
        break;
    }
}
