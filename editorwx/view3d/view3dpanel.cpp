/*
 * Builds the column of controls around a View3D canvas and routes their events to the canvas, the
 * host page and the host's worker. The constructor stacks, top to bottom, the view-button bar, a
 * hidden stale note, the canvas, the display toggles, the position slider, the simulation row and
 * the statistics grid. The canvas's display flags and stale state, and the worker's simulation
 * state, are read again on every idle event, so changes made elsewhere reach the toggles, the note
 * and the buttons. The host may be null; then only the canvas reacts.
 */
#include "view3d/view3dpanel.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "art/artids.h"
#include "art/themecolour.h"
#include "context/appcontext.h"
#include "controls/flatbutton.h"
#include "controls/flatslider.h"
#include "controls/flatstaticline.h"
#include "controls/prioritysizer.h"
#include "interpreter/machiningtime.h"
#include "jobs/workingthreads.h"
#include "prefs/configdata.h"
#include "view3d/pathposition.h"
#include "view3d/speedwindow.h"
#include "view3d/view3d.h"
#include "view3d/viewpanelrules.h"

using Interpreter::TrackPoint;

namespace {

// Left and right of the statistics.
constexpr int kStatisticsMargin = 12;

// One entry of the view-button bar; the same priority goes to the button and to the spacer before
// it, so both are handed to the bar with one number.
struct PresetButton {
    int id;
    const char* label;
    int priority;
};

// The view buttons in bar order, the most important first.
const PresetButton kPresetButtons[] = {
    {View3DPanel::ID_TOP, "TOP", 9},   {View3DPanel::ID_ISOMETRIC, "ISOMETRIC", 8}, {View3DPanel::ID_FRONT, "FRONT", 5},
    {View3DPanel::ID_LEFT, "LEFT", 4}, {View3DPanel::ID_BOTTOM, "BOTTOM", 3},       {View3DPanel::ID_RIGHT, "RIGHT", 2},
    {View3DPanel::ID_BACK, "BACK", 1},
};

// Placeholder text so each value cell has some width before ShowStatistics fills it in.
const wxString kBlankValue = "     ";

} // namespace

View3DPanel::View3DPanel(wxWindow* parent, const AppContext& context, ViewPanelHost* host)
    : FlatSashWindow(parent, ID_PANEL, wxDefaultPosition, wxDefaultSize, "sashWindow"), m_host(host), m_context(context)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    BuildTopBar(column);

    column->AddSpacer(10);
    column->Add(new FlatStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    column->AddSpacer(10);

    // Created hidden with no text; its label is only set, and wrapped, when the note is shown.
    m_staleNote = new wxStaticText(this, ID_STALE_NOTE, wxString());
    m_staleNote->Hide();
    column->Add(m_staleNote, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);

    m_canvas = new View3D(this, m_context.Config());
    m_canvas->SetMinSize(wxSize(10, 10)); // it takes what is left, however little
    // Proportion 1 gives the canvas every pixel the other rows leave, down to its 10 by 10
    // minimum.
    column->Add(m_canvas, 1, wxEXPAND);

    column->AddSpacer(10);
    column->Add(new FlatStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    column->AddSpacer(10);

    BuildControls(column);
    column->AddSpacer(10);
    column->AddSpacer(8);
    BuildStatistics(column);
    column->AddSpacer(10);

    // The sash side.
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    // This 10-pixel spacer is the same 10 that WrapStaleNote takes off the client width.
    outer->AddSpacer(10);
    outer->Add(column, 1, wxEXPAND);
    SetSizer(outer);

    // Must run after every child exists, since it walks GetChildren and writes the toggles' active
    // colours.
    UpdateThemeColor();
    // Sets each toggle's ACTIVE flag from the flags the canvas was built with.
    UpdateToggleLook();

    Bind(wxEVT_SIZE, &View3DPanel::OnSize, this);
    // Every id from ID_TOP to ID_BACK reaches OnPreset, which ignores ids that preset_for_button
    // maps to a negative value.
    Bind(wxEVT_BUTTON, &View3DPanel::OnPreset, this, ID_TOP, ID_BACK);
    // The "..." pop-up menu reuses the view buttons' ids, so its items land in the same handler.
    Bind(wxEVT_MENU, &View3DPanel::OnPreset, this, ID_TOP, ID_BACK);
    Bind(wxEVT_BUTTON, &View3DPanel::OnMore, this, ID_MORE);
    Bind(wxEVT_BUTTON, &View3DPanel::OnClose, this, ID_CLOSE);
    Bind(wxEVT_BUTTON, &View3DPanel::OnPause, this, ID_PAUSE);
    Bind(wxEVT_BUTTON, &View3DPanel::OnPlay, this, ID_PLAY);
    Bind(wxEVT_BUTTON, &View3DPanel::OnStop, this, ID_STOP);
    // The range covers ID_AXIS to ID_RAPID; OnToggle drops any id whose display flag is 0.
    Bind(wxEVT_BUTTON, &View3DPanel::OnToggle, this, ID_AXIS, ID_RAPID);
    Bind(wxEVT_BUTTON, &View3DPanel::OnSpeedButton, this, ID_SPEED);
    // Dragging and the final change both move the position, so the view follows the thumb live.
    Bind(wxEVT_SCROLL_THUMBTRACK, &View3DPanel::OnPositionScroll, this, ID_POSITION);
    Bind(wxEVT_SCROLL_CHANGED, &View3DPanel::OnPositionScroll, this, ID_POSITION);
    Bind(wxEVT_IDLE, &View3DPanel::OnIdle, this);
}

FlatButton* View3DPanel::AddTextButton(wxWindowID id, const wxString& label, int flags)
{
    return new FlatButton(this, id, label, flags);
}

FlatButton* View3DPanel::AddIconButton(wxWindowID id, const char* artId)
{
    // An icon-only button: empty label, no background, the art id gives the picture.
    return new FlatButton(this, id, wxString(), FlatButton::NO_BACKGROUND, artId);
}

void View3DPanel::BuildTopBar(wxSizer* column)
{
    auto* bar = new PriorityBoxSizer(wxHORIZONTAL);
    bar->AddSpacer(12);
    bar->Add(new wxStaticText(this, ID_TITLE, _("3D View:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT);
    size_t i = 0;
    for (const PresetButton& preset : kPresetButtons) {
        // The table holds plain strings, so they are translated here at run time.
        FlatButton* button = AddTextButton(preset.id, wxGetTranslation(preset.label), FlatButton::ICON_RIGHT);
        // Fills m_presetButtons in table order; the table's seven entries fill the seven slots
        // exactly.
        m_presetButtons[i++] = button;
        bar->Add(5, 5, 0, 0, 0, new PriorityData(preset.priority));
        bar->Add(button, 0, wxALIGN_CENTER_VERTICAL, 0, new PriorityData(preset.priority));
    }
    m_more = AddTextButton(ID_MORE, "...", FlatButton::ICON_RIGHT);
    // OVERFLOW_ITEM marks the "..." button for the bar apart from the numbered priorities.
    bar->Add(m_more, 0, wxALIGN_CENTER_VERTICAL, 0, new PriorityData(PriorityData::OVERFLOW_ITEM));
    bar->AddStretchSpacer();
    // The stretch spacer before it pins the close button to the right edge.
    bar->Add(AddIconButton(ID_CLOSE, ART_CLOSE_C), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT);
    bar->AddSpacer(12);

    column->AddSpacer(5);
    column->Add(bar, 0, wxEXPAND);
}

void View3DPanel::BuildControls(wxSizer* column)
{
    m_axis = AddTextButton(ID_AXIS, _(" AXIS "), FlatButton::CENTRE);
    m_box = AddTextButton(ID_BOX, _("BOX"), FlatButton::CENTRE);
    m_rapid = AddTextButton(ID_RAPID, _("G0"), FlatButton::CENTRE);
    int widest = 0;
    // The widest of the three natural widths, so all three toggles end up the same size.
    for (FlatButton* toggle : {m_axis, m_box, m_rapid})
        widest = std::max(widest, toggle->GetMinSize().x);
    auto* toggles = new wxBoxSizer(wxHORIZONTAL);
    for (FlatButton* toggle : {m_axis, m_box, m_rapid}) {
        toggle->SetMinSize(wxSize(widest, toggle->GetMinSize().y));
        if (toggle != m_axis)
            toggles->AddSpacer(5);
        toggles->Add(toggle);
    }
    column->Add(toggles, 0, wxALIGN_CENTER_HORIZONTAL);

    m_position = new FlatSlider(this, ID_POSITION, 0, 0, 1000);
    column->AddSpacer(5);
    column->Add(m_position, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);

    m_pause = AddIconButton(ID_PAUSE, ART_PAUSE_C);
    m_play = AddIconButton(ID_PLAY, ART_PLAY_C);
    m_stop = AddIconButton(ID_STOP, ART_STOP_C);
    // With no host or no worker, the label starts at speed 1.
    Worker* worker = m_host ? m_host->GetWorker() : nullptr;
    m_speed = AddTextButton(ID_SPEED, wxString(), FlatButton::ICON_RIGHT);
    // m_speedBalance is still null here, so SetSpeedLabel only sets the label; the spacer is sized
    // from it two lines below.
    SetSpeedLabel(worker ? worker->GetSimulationSpeed() : 1);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(12);
    row->AddStretchSpacer();
    row->Add(m_pause, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_play, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_stop, 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    row->Add(m_speed, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT);
    row->AddSpacer(12);
    // As wide as the speed button, so that the three stay centred.
    m_speedBalance = row->Insert(0, m_speed->GetMinSize().x, 0);
    column->Add(row, 0, wxEXPAND);
}

void View3DPanel::BuildStatistics(wxSizer* column)
{
    // Filled row by row as label, value, label, value; nine pairs give five rows with four
    // columns, the last holding one pair.
    auto* grid = new wxFlexGridSizer(4, wxSize(5, 2));
    m_statistics = grid;
    auto cell = [&](const wxString& label, int valueId) {
        grid->Add(new wxStaticText(this, ID_STAT_LABEL, label));
        grid->Add(new wxStaticText(this, valueId, kBlankValue));
    };
    cell(_("X Min: "), ID_X_MIN);
    cell(_("X Max: "), ID_X_MAX);
    cell(_("Y Min: "), ID_Y_MIN);
    cell(_("Y Max: "), ID_Y_MAX);
    cell(_("Z Min: "), ID_Z_MIN);
    cell(_("Z Max: "), ID_Z_MAX);
    cell(_("Traverce: "), ID_RAPID_LENGTH);
    cell(_("Path: "), ID_PATH_LENGTH);
    cell(_("Time: "), ID_MACHINING_TIME);
    // Only the value columns take spare width; the labels keep their own.
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(kStatisticsMargin);
    row->Add(grid, 1, wxEXPAND);
    row->AddSpacer(kStatisticsMargin);
    column->Add(row, 0, wxEXPAND);
}

// Two label-value pairs a row while they fit the panel's width, else one:
// a narrow panel shows every value whole, one below the other.
void View3DPanel::FitStatistics()
{
    // Returns until BuildStatistics has set the grid.
    if (!m_statistics)
        return;
    int widths[4] = {0, 0, 0, 0};
    int index = 0;
    // index % 4 is the child's column in the four-column layout; widths are always measured that
    // way, whatever the current column count.
    for (wxSizerItem* item : m_statistics->GetChildren()) {
        if (wxWindow* window = item->GetWindow())
            widths[index % 4] = std::max(widths[index % 4], window->GetBestSize().x);
        ++index;
    }
    // Example: widths 40, 60, 40, 60 and a gap of 5 give 215, so two pairs per row need a client
    // width of at least 215 + 24 = 239.
    const int twoPairs = widths[0] + widths[1] + widths[2] + widths[3] + 3 * m_statistics->GetHGap();
    const int columns = GetClientSize().x - 2 * kStatisticsMargin >= twoPairs ? 4 : 2;
    // No change of column count: nothing to redo.
    if (m_statistics->GetCols() == columns)
        return;
    // Column 3 stops existing with two columns, so its growable mark goes before SetCols and comes
    // back only for four.
    if (m_statistics->IsColGrowable(3))
        m_statistics->RemoveGrowableCol(3);
    m_statistics->SetCols(columns);
    if (columns == 4)
        m_statistics->AddGrowableCol(3);
}

void View3DPanel::UpdateThemeColor()
{
    // The base class first; the loop below then sets this panel's children.
    FlatSashWindow::UpdateThemeColor();
    const wxColour background = ThemeColour("window_3dview");
    const wxColour text = ThemeColour("window_txt");
    const wxColour label = ThemeColour("window_txt_disable");
    SetBackgroundColour(background);
    SetForegroundColour(text);
    for (wxWindow* child : GetChildren()) {
        // The canvas keeps its own colours.
        if (child == m_canvas)
            continue;
        if (auto* button = dynamic_cast<FlatButton*>(child)) {
            button->UpdateThemeColor();
            button->Refresh();
            continue;
        }
        if (auto* line = dynamic_cast<FlatStaticLine*>(child)) {
            line->UpdateThemeColor();
            continue;
        }
        child->SetBackgroundColour(background);
        // Label cells are dimmed, the stale note takes the warning colour, and every other child
        // the normal text colour.
        child->SetForegroundColour(child->GetId() == ID_STAT_LABEL ? label
                                   : child == m_staleNote          ? ThemeColour("msg_log_warning")
                                                                   : text);
        child->Refresh();
    }
    // A display toggle that is on takes the theme's highlight (the colour
    // of a selection), so on and off read apart in either theme.
    const wxColour on = ThemeColour("highlight");
    const wxColour onText = ThemeColour("highlight_txt");
    for (FlatButton* toggle : {m_axis, m_box, m_rapid}) {
        for (int state : {FlatButton::NORMAL, FlatButton::HOVER, FlatButton::PRESSED}) {
            // Written after the child loop, so these colours are the last ones set on the three
            // toggles.
            toggle->m_colours[FlatButton::ACTIVE_OFFSET + FlatButton::BACKGROUND + state] = on;
            toggle->m_colours[FlatButton::ACTIVE_OFFSET + FlatButton::TEXT + state] = onText;
        }
    }
    Refresh();
}

void View3DPanel::ShowStatistics(const GCMCConversionEvent& summary)
{
    // Value cells are found by id; a cell that is missing or not a wxStaticText is skipped.
    auto set = [this](int id, double value) {
        if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(id)))
            text->SetLabel(wxString::Format(_("%s mm."), wxString(statistic_text(value))));
    };
    set(ID_X_MIN, summary.box_min.x);
    set(ID_Y_MIN, summary.box_min.y);
    set(ID_Z_MIN, summary.box_min.z);
    set(ID_X_MAX, summary.box_max.x);
    set(ID_Y_MAX, summary.box_max.y);
    set(ID_Z_MAX, summary.box_max.z);
    set(ID_PATH_LENGTH, summary.cutting_length);
    set(ID_RAPID_LENGTH, summary.rapid_length);
    // The time gets its own format, without the "mm." suffix.
    if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(ID_MACHINING_TIME)))
        text->SetLabel(wxString::FromUTF8(Interpreter::format_duration(summary.machining_seconds)));

    // The slider's range comes from both lengths, so its values are lengths along the path.
    const PositionSliderRange range = position_slider_range(summary.cutting_length, summary.rapid_length);
    m_position->SetRange(range.min, range.max);
    m_position->SetTickFreq(range.tick_frequency);
    // New values change the cell widths, so the column count is decided again before the layout.
    FitStatistics();
    Layout();
}

void View3DPanel::MarkDrawingStale()
{
    // With no path there is no drawing to mark.
    if (m_canvas->GetPath().empty())
        return;
    m_canvas->SetStale(true);
    UpdateStaleNote();
}

bool View3DPanel::IsStaleNoteShown() const
{
    return m_staleNote->IsShown();
}

void View3DPanel::UpdateStaleNote()
{
    const bool stale = m_canvas->IsStale();
    // Acts only when the canvas's state and the note's visibility differ, so calling it on every
    // idle costs no layout.
    if (stale == m_staleNote->IsShown())
        return;
    m_staleNote->Show(stale);
    if (stale)
        WrapStaleNote();
    Layout();
}

void View3DPanel::WrapStaleNote()
{
    // In as many lines as the panel's width takes (the sash side and the
    // margins left out).
    m_staleNote->SetLabel(_("Out of date: the text has changed since this drawing. "
                            "Press \"3D view\" to draw it again."));
    // Client width less the 10-pixel sash spacer and the two 12-pixel margins, at least 50; a
    // 300-pixel panel wraps at 266. The label is set first because Wrap breaks the current label,
    // so each call starts again from the unbroken text.
    m_staleNote->Wrap(std::max(50, GetClientSize().x - 10 - 2 * 12));
}

void View3DPanel::ShowSimulationPosition(int index, int length, const TrackPoint& point)
{
    if (m_canvas->GetPath().empty())
        return;
    // The host passes -1 when the simulation stops, which puts the slider back at 0.
    m_position->SetValue(length < 0 ? 0 : length);
    m_canvas->SetSimulatedPosition(index, point);
    // Refresh(false) repaints without erasing the background first.
    m_canvas->Refresh(false);
}

std::unique_ptr<wxMenu> View3DPanel::BuildHiddenPresetMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    for (FlatButton* button : m_presetButtons) {
        // Only buttons the bar has hidden are listed; the menu is empty when all of them show.
        if (!button->IsShown())
            menu->Append(button->GetId(), button->GetLabel());
    }
    return menu;
}

void View3DPanel::UpdateToggleLook()
{
    const int flags = m_canvas->GetDisplayFlags();
    for (FlatButton* toggle : {m_axis, m_box, m_rapid}) {
        // Each button's id gives its canvas flag; ACTIVE is flipped only when it disagrees with
        // the canvas, so the repaint happens only on a change.
        const bool on = (flags & display_flag_for_button(toggle->GetId())) != 0;
        const bool was = (toggle->m_flags & FlatButton::ACTIVE) != 0;
        if (on == was)
            continue;
        toggle->m_flags ^= FlatButton::ACTIVE;
        toggle->Refresh();
    }
}

void View3DPanel::SetSpeedLabel(int speed)
{
    m_speed->SetLabel(wxString::Format(_("Speed: x%d"), speed));
    // A new label changes the width, so the minimum size is measured again.
    m_speed->UpdateMinSize();
    m_speed->Refresh();
    // Keeps the balancing spacer as wide as the button, so the centre buttons stay centred when
    // the label grows or shrinks.
    if (m_speedBalance)
        m_speedBalance->AssignSpacer(wxSize(m_speed->GetMinSize().x, 0));
}

void View3DPanel::OnSize(wxSizeEvent& event)
{
    FitStatistics();
    if (m_staleNote->IsShown())
        WrapStaleNote();
    Layout();
    // Skipped so the base window still handles the size change.
    event.Skip();
}

void View3DPanel::OnPreset(wxCommandEvent& event)
{
    const int preset = preset_for_button(event.GetId());
    if (preset >= 0)
        m_canvas->SelectPreset(preset);
}

void View3DPanel::OnMore(wxCommandEvent&)
{
    std::unique_ptr<wxMenu> menu = BuildHiddenPresetMenu();
    // No hidden buttons, no pop-up.
    if (menu->GetMenuItemCount() == 0)
        return;
    const wxRect below = m_more->GetRect();
    // Opens just under the "..." button.
    PopupMenu(menu.get(), below.x, below.y + below.height);
}

void View3DPanel::OnClose(wxCommandEvent&)
{
    // Hidden before the host is told, so the host lays out the page without this panel.
    Hide();
    if (m_host)
        m_host->OnViewPanelClosed();
}

void View3DPanel::OnPause(wxCommandEvent&)
{
    if (Worker* worker = m_host ? m_host->GetWorker() : nullptr)
        worker->PauseSimulation();
}

void View3DPanel::OnPlay(wxCommandEvent&)
{
    if (Worker* worker = m_host ? m_host->GetWorker() : nullptr)
        worker->Simulate();
}

void View3DPanel::OnStop(wxCommandEvent&)
{
    if (Worker* worker = m_host ? m_host->GetWorker() : nullptr)
        worker->Stop();
    // Index and length -1 return the slider to 0 and the canvas to the whole path.
    if (m_host)
        m_host->SetSimulationPosition(-1, -1, TrackPoint());
}

void View3DPanel::OnToggle(wxCommandEvent& event)
{
    const int flag = display_flag_for_button(event.GetId());
    if (flag == 0)
        return;
    // XOR flips just this button's bit; the result is also stored in the configuration when there
    // is one.
    const int flags = m_canvas->GetDisplayFlags() ^ flag;
    m_canvas->SetDisplayFlags(flags);
    if (ConfigData* config = m_context.Config())
        config->Set3DStyle(flags);
    m_canvas->Refresh(false);
    UpdateToggleLook();
}

void View3DPanel::OnSpeedButton(wxCommandEvent&)
{
    Worker* worker = m_host ? m_host->GetWorker() : nullptr;
    // The pop-up opens at the worker's current speed, or 1 with no worker.
    auto* popup = new SpeedWindow(this, worker ? worker->GetSimulationSpeed() : 1);
    // Every kind of scroll event goes to OnSpeedScroll, so any way of moving the slider changes
    // the speed.
    for (const wxEventTypeTag<wxScrollEvent>* type :
         {&wxEVT_SCROLL_TOP, &wxEVT_SCROLL_BOTTOM, &wxEVT_SCROLL_LINEUP, &wxEVT_SCROLL_LINEDOWN, &wxEVT_SCROLL_PAGEUP,
          &wxEVT_SCROLL_PAGEDOWN, &wxEVT_SCROLL_THUMBTRACK, &wxEVT_SCROLL_THUMBRELEASE, &wxEVT_SCROLL_CHANGED})
        popup->GetSlider()->Bind(*type, &View3DPanel::OnSpeedScroll, this);
    const wxRect button = m_speed->GetRect();
    // Placed by its lower-left corner, one pixel right of the speed button and 5 pixels above it.
    popup->ShowAbove(button.GetRight() + 1, button.y - 5);
}

void View3DPanel::OnSpeedScroll(wxScrollEvent& event)
{
    // Kept within the pop-up's speed range whatever position the event carries.
    const int speed = std::clamp(event.GetPosition(), int(SpeedWindow::MIN_SPEED), int(SpeedWindow::MAX_SPEED));
    if (Worker* worker = m_host ? m_host->GetWorker() : nullptr)
        worker->ChangeSimulationSpeed(speed);
    SetSpeedLabel(speed);
    Layout();
}

void View3DPanel::OnPositionScroll(wxScrollEvent& event)
{
    // The slider value is a length along the path.
    const int length = event.GetPosition();
    if (Worker* worker = m_host ? m_host->GetWorker() : nullptr) {
        worker->Stop();
        // A stopped simulation's last reports would reset the position that
        // is set here.
        worker->DiscardSimulationReports();
    }
    const auto position = locate_path_position(m_canvas->GetPath(), length);
    // Without a position on the path, or without a host, nothing moves.
    if (!position || !m_host)
        return;
    // The host passes the position back to ShowSimulationPosition, which also sets the slider and
    // the canvas.
    m_host->SetSimulationPosition(int(position->index), length, position->point);
}

void View3DPanel::OnIdle(wxIdleEvent& event)
{
    // Skipped first so idle processing goes on whatever follows.
    event.Skip();
    Worker* worker = m_host ? m_host->GetWorker() : nullptr;
    const bool exists = worker && worker->IsSimulating();
    const bool paused = exists && worker->IsSimulationPaused();
    // simulation_buttons gets whether there is a path, whether a simulation runs and whether it is
    // paused, and returns the enabled state of each of the three buttons.
    const SimulationButtons enabled = simulation_buttons(!m_canvas->GetPath().empty(), exists, paused);
    m_pause->Enable(enabled.pause);
    m_play->Enable(enabled.play);
    m_stop->Enable(enabled.stop);
    // Both follow the canvas, whose flags and stale state can change outside this panel.
    UpdateToggleLook();
    UpdateStaleNote();
}
