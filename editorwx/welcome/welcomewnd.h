// The welcome page of the document notebook: the program's name, buttons
// for opening and creating files, the recent files, help links, the version,
// the preferences and the feedback button.
//
// Every button only posts a menu command to the main frame (commandids.h):
// open, new G-code, new GCMC, ID_CMD_RECENT_FILE_FIRST + j recent file j,
// web site, GCMC documentation, G-code reference, preferences, feedback.
#pragma once

#include <vector>

#include <wx/panel.h>

class AppContext;
class FlatButton;
class wxBoxSizer;

class WelcomeWnd : public wxPanel {
public:
    // Window ids of the texts (for colouring).
    enum { ID_TITLE = 5000, ID_VERSION = 5001, ID_RECENT_FIRST = 100 };
    enum { MAX_RECENT_BUTTONS = 10 };

    // parent: the document notebook. The recent files and the web site are
    // those of the context's settings; the context outlives the page.
    WelcomeWnd(wxWindow* parent, const AppContext& context);

    // Makes the recent-files column match the history (at most ten
    // buttons); lays the page out again when asked.
    void RefreshRecentFiles(bool layout);
    // The recent-file buttons in list order.
    std::vector<FlatButton*> GetRecentButtons() const;

    void UpdateThemeColor();

private:
    FlatButton* AddCommandButton(wxWindowID id, const wxString& label, int flags);
    FlatButton* CreateRecentButton(int index);
    void LoadButtonBitmaps(FlatButton* button);
    void ColourButton(FlatButton* button);

    const AppContext& m_context;
    wxBoxSizer* m_recentColumn = nullptr; // caption, gap, then one button per file
};
