// The output pane under a page's editor: a header with the title "Output",
// the busy indicator and "Stop" button shown while a job runs and a close
// button, above the output list with its themed scroll bar. Its top edge is
// the sash with which the user sets its height.
#pragma once

#include "controls/flatsashwindow.h"

class FlatButton;
class FlatScrollBar;
class LogWindow;
class wxGenericAnimationCtrl;
class wxSizer;
class wxStaticText;

// What the pane needs from the page that owns it.
class LogPaneHost {
public:
    virtual ~LogPaneHost() = default;
    // The pane hid itself with its close button: lay the page out again.
    virtual void OnOutputPaneClosed() = 0;
    // "Stop": end every job of the page.
    virtual void StopJobs() = 0;
    // The id of the current theme, which names the busy animation.
    virtual wxString ThemeId() const = 0;
};

class LogPane : public FlatSashWindow {
public:
    enum {
        ID_PANE = 125,
        ID_CLOSE = 105,
        ID_STOP = 106,
    };

    // page: the parent window, which also receives the list's go-to-line
    // commands. The pane starts hidden.
    LogPane(wxWindow* page, LogPaneHost* host);

    LogWindow* GetList() const { return m_list; }
    FlatScrollBar* GetScrollBar() const { return m_scrollBar; }
    // Null when the current theme has no busy animation.
    wxGenericAnimationCtrl* GetBusyIndicator() const { return m_indicator; }
    FlatButton* GetStopButton() const { return m_stop; }
    FlatButton* GetCloseButton() const { return m_close; }

    // Shows the indicator (when there is one) and "Stop", and starts the
    // animation; the close button is disabled while a job runs.
    void StartBusy();
    // Hides them again, stops the animation and enables closing.
    void StopBusy();
    bool IsBusy() const { return m_busy; }

    // Colours "window" and "window_txt" for the pane and its children, and
    // the busy animation of the current theme.
    void UpdateThemeColor();

    // The resource name of a theme's busy animation: "ID_THROBER_" and the
    // theme id.
    static wxString BusyResourceName(const wxString& themeId);

private:
    // The animation of the current theme into the indicator; false when the
    // theme has none or it does not load.
    bool LoadBusyAnimation();
    // Shows or hides a header item; true when that changed it.
    bool ShowHeaderItem(wxWindow* item, bool show);

    void OnClose(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    LogPaneHost* m_host;
    LogWindow* m_list = nullptr;
    FlatScrollBar* m_scrollBar = nullptr;
    wxStaticText* m_title = nullptr;
    wxGenericAnimationCtrl* m_indicator = nullptr;
    bool m_indicatorUsable = false; // the current theme's animation is loaded
    FlatButton* m_stop = nullptr;
    FlatButton* m_close = nullptr;
    wxSizer* m_header = nullptr;
    bool m_busy = false;
};
