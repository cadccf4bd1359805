// The 3D view column of a G-code or GCMC page: the path canvas framed by a
// bar of view buttons (the less important hide in a "..." menu when the
// panel is narrow), toggles for axes, box and rapid moves, the position
// slider, the simulation buttons with the speed chooser, and the path's
// statistics.
#pragma once

#include <array>
#include <memory>

#include <wx/menu.h>

#include "controls/flatsashwindow.h"
#include "interpreter/trackpath.h"
#include "view3d/viewpanelids.h"

class AppContext;
class FlatButton;
class FlatSlider;
class GCMCConversionEvent;
class View3D;
class Worker;
class wxFlexGridSizer;
class wxSizerItem;
class wxStaticText;

// What the panel needs from the page that owns it.
class ViewPanelHost {
public:
    virtual ~ViewPanelHost() = default;
    // The page's worker (simulation, stop, speed).
    virtual Worker* GetWorker() = 0;
    // Moves the simulated position: the panel's ShowSimulationPosition and,
    // for G-code, the point's line in the editor. Index and length -1: none.
    virtual void SetSimulationPosition(int index, int length, const Interpreter::TrackPoint& point) = 0;
    // The panel hid itself with its close button: lay the page out again.
    virtual void OnViewPanelClosed() = 0;
};

class View3DPanel : public FlatSashWindow {
public:
    enum {
        ID_PANEL = 126,
        ID_TITLE = 100,
        ID_TOP = ViewPanelId::TOP,
        ID_ISOMETRIC = ViewPanelId::ISOMETRIC,
        ID_BOTTOM = ViewPanelId::BOTTOM,
        ID_LEFT = ViewPanelId::LEFT,
        ID_RIGHT = ViewPanelId::RIGHT,
        ID_FRONT = ViewPanelId::FRONT,
        ID_BACK = ViewPanelId::BACK,
        ID_MORE = 116,
        ID_CLOSE = 107,
        ID_PAUSE = 117,
        ID_PLAY = 118,
        ID_STOP = 119,
        ID_AXIS = ViewPanelId::AXIS,
        ID_BOX = ViewPanelId::BOX,
        ID_RAPID = ViewPanelId::RAPID,
        ID_SPEED = 124,
        ID_STAT_LABEL = 101,
        ID_X_MIN = 150,
        ID_Y_MIN = 151,
        ID_Z_MIN = 152,
        ID_X_MAX = 153,
        ID_Y_MAX = 154,
        ID_Z_MAX = 155,
        ID_PATH_LENGTH = 156,
        ID_RAPID_LENGTH = 157,
        ID_POSITION = 158,
        ID_MACHINING_TIME = 159,
        ID_STALE_NOTE = 160,
    };

    View3DPanel(wxWindow* parent, const AppContext& context, ViewPanelHost* host);

    View3D* GetCanvas() const { return m_canvas; }

    // Panel and child colours from the theme. The canvas has its own
    // (View3D::UpdateThemeColor).
    void UpdateThemeColor();

    // A drawing's lengths and box into the statistics; the position slider
    // spans the whole length.
    void ShowStatistics(const GCMCConversionEvent& summary);

    // The page's part of a new simulated position: when the canvas holds a
    // path, the slider goes to length (0 when negative) and the canvas draws
    // up to the point on segment index (-1: the whole path).
    void ShowSimulationPosition(int index, int length, const Interpreter::TrackPoint& point);

    // The text changed since the drawing (read again, converted anew,
    // transformed): the canvas draws it dim and a note above it says so,
    // until the next drawing. Nothing when there is no drawing.
    void MarkDrawingStale();
    // The note is shown (for tests).
    bool IsStaleNoteShown() const;

    // The pop-up menu of "...": one item per hidden view button.
    std::unique_ptr<wxMenu> BuildHiddenPresetMenu() const;

    FlatSlider* GetPositionSlider() const { return m_position; }

private:
    FlatButton* AddTextButton(wxWindowID id, const wxString& label, int flags);
    FlatButton* AddIconButton(wxWindowID id, const char* artId);
    void BuildTopBar(wxSizer* column);
    void BuildControls(wxSizer* column);
    void BuildStatistics(wxSizer* column);
    void FitStatistics();
    void UpdateToggleLook();
    void SetSpeedLabel(int speed);
    // The note follows the canvas: shown while its drawing is stale.
    void UpdateStaleNote();
    void WrapStaleNote();

    void OnSize(wxSizeEvent& event);
    void OnPreset(wxCommandEvent& event);
    void OnMore(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnToggle(wxCommandEvent& event);
    void OnSpeedButton(wxCommandEvent& event);
    void OnSpeedScroll(wxScrollEvent& event);
    void OnPositionScroll(wxScrollEvent& event);
    void OnIdle(wxIdleEvent& event);

    ViewPanelHost* m_host;
    const AppContext& m_context;
    View3D* m_canvas = nullptr;
    std::array<FlatButton*, 7> m_presetButtons{}; // in bar order
    FlatButton* m_more = nullptr;
    FlatButton* m_axis = nullptr;
    FlatButton* m_box = nullptr;
    FlatButton* m_rapid = nullptr;
    FlatButton* m_pause = nullptr;
    FlatButton* m_play = nullptr;
    FlatButton* m_stop = nullptr;
    FlatButton* m_speed = nullptr;
    FlatSlider* m_position = nullptr;
    wxSizerItem* m_speedBalance = nullptr;   // keeps pause, play and stop centred
    wxFlexGridSizer* m_statistics = nullptr; // label, value, label, value
    wxStaticText* m_staleNote = nullptr;
};
