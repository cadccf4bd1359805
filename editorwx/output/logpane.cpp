/*
 * Builds the output pane of a file page. A header holds the title, an optional busy animation,
 * "Stop" and a close button, and below it sits the LogWindow list with a flat scroll bar.
 * StartBusy and StopBusy switch the header between a running job and an idle pane; m_busy keeps
 * that state for the close button and for theme changes. UpdateThemeColor repaints the children
 * and reloads the animation for the theme that LogPaneHost gives. The header buttons forward
 * closing and stopping to the host. Without a host the pane uses the BLACK animation and reports
 * nothing.
 */
#include "output/logpane.h"

#include <wx/animate.h>
#include <wx/generic/animate.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "art/artids.h"
#include "art/themecolour.h"
#include "art/throbberdata.h"
#include "controls/flatbutton.h"
#include "controls/flatscrollbar.h"
#include "output/logwindow.h"

namespace {

// The animation of a resource, or an invalid one when there is no such
// resource or it does not load.
wxAnimation LoadAnimation(const wxString& resource)
{
    // The animation is made compatible with wxGenericAnimationCtrl, the control that plays it.
    wxAnimation animation = wxGenericAnimationCtrl::CreateCompatibleAnimation();
    const unsigned char* data = nullptr;
    size_t size = 0;
    // The theme animations are embedded resource bytes, read through a memory stream.
    if (!FindThrobberResource(resource, &data, &size))
        return wxAnimation();
    wxMemoryInputStream stream(data, size);
    // Any type the loader recognises is accepted. An animation that loads but is not valid counts
    // as a failure.
    if (!animation.Load(stream, wxANIMATION_TYPE_ANY) || !animation.IsOk())
        return wxAnimation();
    return animation;
}

} // namespace

LogPane::LogPane(wxWindow* page, LogPaneHost* host)
    : FlatSashWindow(page, ID_PANE, wxDefaultPosition, wxDefaultSize, "sashWindow"), m_host(host)
{
    // The pane starts hidden. When it is shown, its top edge is a sash for resizing.
    Hide();
    SetSashVisible(wxSASH_TOP, true);

    m_header = new wxBoxSizer(wxHORIZONTAL);
    m_header->AddSpacer(12);
    m_title = new wxStaticText(this, wxID_ANY, _("Output"));
    wxFont font = *wxNORMAL_FONT;
    font.SetPointSize(10);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    m_title->SetFont(font);
    m_header->Add(m_title, 0, wxALIGN_CENTER_VERTICAL);

    // The animation's resource depends on the host's theme; without a host, BLACK is used.
    const wxAnimation animation = LoadAnimation(BusyResourceName(m_host ? m_host->ThemeId() : wxString("BLACK")));
    // Without a loadable animation no indicator is made at all, and the header keeps only its text
    // and buttons.
    if (animation.IsOk()) {
        m_indicator = new wxGenericAnimationCtrl(this, wxID_ANY, animation);
        m_indicator->SetUseWindowBackgroundColour();
        m_indicatorUsable = true;
        m_header->AddStretchSpacer();
        m_header->Add(m_indicator, 0, wxALIGN_CENTER);
        // The indicator stays hidden until StartBusy shows it.
        m_indicator->Hide();
    }
    m_header->AddStretchSpacer();
    m_stop = new FlatButton(this, ID_STOP, _("Stop"), FlatButton::ICON_RIGHT);
    m_header->Add(m_stop, 0, wxALIGN_CENTER_VERTICAL);
    // Stop is shown only while a job is busy.
    m_stop->Hide();
    m_header->AddSpacer(10);
    m_close = new FlatButton(this, ID_CLOSE, wxString(), FlatButton::NO_BACKGROUND, ART_CLOSE_C);
    m_header->Add(m_close, 0, wxALIGN_CENTER_VERTICAL);
    m_header->AddSpacer(12);

    m_list = new LogWindow(this, page);
    // The list scrolls through a FlatScrollBar placed in the grid's second column.
    m_scrollBar = new FlatScrollBar(this, m_list, 0);
    m_list->SetScrollBar(m_scrollBar);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(m_list, 1, wxEXPAND);
    grid->Add(m_scrollBar, 0, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->AddSpacer(12);
    body->Add(grid, 1, wxEXPAND);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(7);
    column->Add(m_header, 0, wxEXPAND);
    column->Add(body, 1, wxEXPAND);
    SetSizer(column);

    // The colours are set now, so the pane matches the theme from the first time it is shown.
    UpdateThemeColor();

    Bind(wxEVT_BUTTON, &LogPane::OnClose, this, ID_CLOSE);
    Bind(wxEVT_BUTTON, &LogPane::OnStop, this, ID_STOP);
    Bind(wxEVT_SIZE, &LogPane::OnSize, this);
}

wxString LogPane::BusyResourceName(const wxString& themeId)
{
    // For example, theme BLACK gives ID_THROBER_BLACK.
    return "ID_THROBER_" + themeId;
}

bool LogPane::LoadBusyAnimation()
{
    // No indicator was made at construction, so a new theme cannot add one.
    if (!m_indicator)
        return false;
    const wxAnimation animation = LoadAnimation(BusyResourceName(m_host ? m_host->ThemeId() : wxString("BLACK")));
    m_indicatorUsable = animation.IsOk();
    // The new theme has no usable animation, so the indicator stops and leaves the header.
    // StartBusy will not show it while m_indicatorUsable is false.
    if (!m_indicatorUsable) {
        m_indicator->Stop();
        ShowHeaderItem(m_indicator, false);
        return false;
    }
    // A playing animation resumes with the new frames after the swap.
    const bool playing = m_indicator->IsPlaying();
    m_indicator->SetAnimation(animation);
    if (playing)
        m_indicator->Play();
    return true;
}

bool LogPane::ShowHeaderItem(wxWindow* item, bool show)
{
    // Returns true only when the visibility actually changes, so callers lay out only then. A null
    // item counts as unchanged.
    if (!item || m_header->IsShown(item) == show)
        return false;
    m_header->Show(item, show);
    return true;
}

void LogPane::StartBusy()
{
    m_busy = true;
    // While a job runs the pane stays: it is the job's sign and its "Stop".
    m_close->Enable(false);
    // The call comes before "|| changed", so it still runs when changed is already true.
    bool changed = ShowHeaderItem(m_stop, true);
    if (m_indicatorUsable)
        changed = ShowHeaderItem(m_indicator, true) || changed;
    if (changed)
        Layout();
    if (m_indicatorUsable)
        m_indicator->Play();
}

void LogPane::StopBusy()
{
    m_busy = false;
    m_close->Enable(true);
    bool changed = ShowHeaderItem(m_stop, false);
    // The indicator is hidden whether usable or not; ShowHeaderItem ignores one that is null or
    // already hidden.
    changed = ShowHeaderItem(m_indicator, false) || changed;
    if (m_indicator)
        m_indicator->Stop();
    if (changed)
        Layout();
}

void LogPane::UpdateThemeColor()
{
    FlatSashWindow::UpdateThemeColor();
    const wxColour background = ThemeColour("window");
    const wxColour text = ThemeColour("window_txt");
    SetBackgroundColour(background);
    SetForegroundColour(text);
    // FlatButtons keep their own theme colours; every other child takes the pane's background and
    // text colours.
    for (wxWindow* child : GetChildren()) {
        if (auto* button = dynamic_cast<FlatButton*>(child)) {
            button->UpdateThemeColor();
            button->Refresh();
            continue;
        }
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
        child->Refresh();
    }
    m_list->UpdateThemeColor();
    // Reloading for the new theme may hide the indicator. When it loads and a job is running, it
    // is shown and played again.
    if (m_indicator && LoadBusyAnimation() && m_busy) {
        ShowHeaderItem(m_indicator, true);
        m_indicator->Play();
    }
    Layout();
    Refresh();
}

void LogPane::OnClose(wxCommandEvent& WXUNUSED(event))
{
    // A hidden pane, or one showing a running job, ignores close.
    if (!IsShown() || m_busy)
        return;
    Hide();
    if (m_host)
        m_host->OnOutputPaneClosed();
}

void LogPane::OnStop(wxCommandEvent& WXUNUSED(event))
{
    // Stopping is left to the host; without one the button does nothing.
    if (m_host)
        m_host->StopJobs();
}

void LogPane::OnSize(wxSizeEvent& event)
{
    // The sizers are laid out on every resize, and Skip keeps the base window's own size handling.
    Layout();
    event.Skip();
}
