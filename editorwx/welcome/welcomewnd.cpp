/*
 * Builds the welcome page (a title, a row of three columns for file commands, recent files and
 * help, and a bottom row with the version, preferences and an optional feedback button) and keeps
 * it in step with the recent-file history and the theme. Command buttons get their command id
 * equal to their window id; recent-file button j gets window id ID_RECENT_FIRST + j and command id
 * ID_CMD_RECENT_FILE_FIRST + j. The recent column is a sizer holding a caption, a spacer and then
 * the buttons, which RefreshRecentFiles reuses, destroys or creates to match the history.
 * UpdateThemeColor walks every child to set colours and icons, and it is the constructor's last
 * step, so buttons made by AddCommandButton get their icons and colours only there.
 */
#include "welcome/welcomewnd.h"

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "art/artids.h"
#include "art/themecolour.h"
#include "commands/commandids.h"
#include "context/appcontext.h"
#include "controls/desktoplauncher.h"
#include "controls/flatbutton.h"
#include "controls/flatstaticline.h"
#include "prefs/configdata.h"
#include "update/appversion.h"

namespace {

// Border around the title, the column row and the bottom row of the page.
constexpr int kGap = 20;
constexpr int kCaptionEntries = 2; // caption and gap before the recent-file buttons

wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    // Every caption shares ID_TITLE with the page title, so UpdateThemeColor gives captions the
    // title's text colour.
    wxStaticText* caption = new wxStaticText(parent, WelcomeWnd::ID_TITLE, text);
    caption->SetFont(wxFontInfo(10).Bold());
    return caption;
}

bool IsRecentButtonId(int id)
{
    // Tells recent-file buttons from command buttons by window id, taking ids from ID_RECENT_FIRST
    // through ID_RECENT_FIRST + MAX_RECENT_BUTTONS.
    return id >= WelcomeWnd::ID_RECENT_FIRST && id < WelcomeWnd::ID_RECENT_FIRST + WelcomeWnd::MAX_RECENT_BUTTONS + 1;
}

} // namespace

WelcomeWnd::WelcomeWnd(wxWindow* parent, const AppContext& context)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE), m_context(context)
{
    wxStaticText* title = new wxStaticText(this, ID_TITLE, "Brelvo");
    title->SetFont(wxFontInfo(28).Bold());

    // Files
    wxBoxSizer* files = new wxBoxSizer(wxVERTICAL);
    files->Add(Caption(this, _("Files")), 0, wxBOTTOM, 10);
    for (const auto& b :
         {std::make_pair(ID_CMD_OPEN_FILE, _("Open")), std::make_pair(ID_CMD_NEW_GCODE, _("New G-Code")),
          std::make_pair(ID_CMD_NEW_GCMC, _("New GCMC"))}) {
        FlatButton* button = AddCommandButton(b.first, b.second, FlatButton::ICON_LEFT);
        button->m_iconGap = 30;
        files->Add(button, 0, wxEXPAND);
    }

    // Recent files
    m_recentColumn = new wxBoxSizer(wxVERTICAL);
    // The caption and the spacer after it are the kCaptionEntries entries GetRecentButtons skips;
    // anything more added here before the buttons needs that count changed too.
    m_recentColumn->Add(Caption(this, _("Recent Files")));
    m_recentColumn->AddSpacer(10);

    // Help
    wxBoxSizer* help = new wxBoxSizer(wxVERTICAL);
    help->Add(Caption(this, _("Help")), 0, wxBOTTOM, 10);
    help->Add(AddCommandButton(ID_CMD_MANUAL, _("User manual"), 0), 0, wxEXPAND);
    // The web links and FEEDBACK only while a web site is set.
    const bool site = DesktopLauncher::HasWebSite(m_context.Config());
    if (site)
        for (const auto& b : {std::make_pair(ID_CMD_WEBSITE, _("Brelvo website")),
                              std::make_pair(ID_CMD_GCMC_HELP, _("GCMC documentation")),
                              std::make_pair(ID_CMD_GCODE_HELP, _("G-Code reference"))})
            help->Add(AddCommandButton(b.first, b.second, 0), 0, wxEXPAND);

    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    // Proportions 1, 2 and 1: the recent-file column takes half the row's stretchable width, the
    // other two a quarter each.
    columns->Add(files, 1, wxEXPAND);
    columns->Add(new FlatStaticLine(this, wxID_ANY, wxDefaultPosition, wxLI_VERTICAL), 0, wxEXPAND | wxLEFT | wxRIGHT,
                 10);
    columns->Add(m_recentColumn, 2, wxEXPAND);
    columns->Add(new FlatStaticLine(this, wxID_ANY, wxDefaultPosition, wxLI_VERTICAL), 0, wxEXPAND | wxLEFT | wxRIGHT,
                 10);
    columns->Add(help, 1, wxEXPAND);

    // Bottom row
    wxStaticText* version = new wxStaticText(this, ID_VERSION, AppVersion::Text());
    version->SetFont(wxFontInfo(10));
    FlatButton* preferences = AddCommandButton(ID_CMD_PREFERENCES, _("Preferences"), FlatButton::ICON_LEFT);
    preferences->m_iconGap = 3;
    // Stays null without a web site, and then the bottom row gets no feedback button.
    FlatButton* feedback = nullptr;
    if (site) {
        feedback = AddCommandButton(ID_CMD_FEEDBACK, _("FEEDBACK"), FlatButton::ICON_RIGHT);
        feedback->SetFont(wxFontInfo(11).Bold());
        feedback->m_marginX = 25;
        feedback->m_marginY = 8;
    }

    wxBoxSizer* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(version, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    bottom->Add(preferences, 0, wxALIGN_CENTER_VERTICAL);
    // Pushes the feedback button to the right edge, away from the version and preferences.
    bottom->AddStretchSpacer();
    if (feedback)
        bottom->Add(feedback, 0, wxALIGN_CENTER_VERTICAL);

    wxBoxSizer* page = new wxBoxSizer(wxVERTICAL);
    page->Add(title, 0, wxALL, kGap);
    page->Add(columns, 1, wxEXPAND | wxLEFT | wxRIGHT, kGap);
    page->Add(bottom, 0, wxEXPAND | wxALL, kGap);
    SetSizer(page);

    // No Layout here because UpdateThemeColor, called right after, lays the page out; it also
    // colours the recent buttons created by this call.
    RefreshRecentFiles(false);
    UpdateThemeColor();

    // A click on the page gives it the keyboard, so that the frame's
    // shortcuts (Ctrl+O, Ctrl+N, F10 ...) work while it is in front: nothing
    // on the page takes the focus by itself.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        SetFocus();
        // Skipped so the click still reaches any other handler.
        event.Skip();
    });
}

FlatButton* WelcomeWnd::AddCommandButton(wxWindowID id, const wxString& label, int flags)
{
    FlatButton* button = new FlatButton(this, id, label, flags);
    button->SetFont(wxFontInfo(10));
    // Command buttons post their own window id; recent buttons post a different id (see
    // CreateRecentButton). Icons and colours are not set here but by UpdateThemeColor.
    button->m_commandId = id;
    return button;
}

FlatButton* WelcomeWnd::CreateRecentButton(int index)
{
    // The label stays empty until RefreshRecentFiles sets the file name; icons and colours are set
    // at once because this button may be made after the constructor's UpdateThemeColor pass.
    FlatButton* button = new FlatButton(this, ID_RECENT_FIRST + index, wxString(), FlatButton::ICON_LEFT);
    button->SetFont(wxFontInfo(10));
    button->m_commandId = ID_CMD_RECENT_FILE_FIRST + index;
    button->m_iconGap = 10;
    LoadButtonBitmaps(button);
    ColourButton(button);
    return button;
}

std::vector<FlatButton*> WelcomeWnd::GetRecentButtons() const
{
    std::vector<FlatButton*> buttons;
    const wxSizerItemList& items = m_recentColumn->GetChildren();
    // Starts past the caption and spacer; items whose window is not a FlatButton (a spacer has
    // none) are left out.
    for (size_t i = kCaptionEntries; i < items.size(); ++i)
        if (FlatButton* button = dynamic_cast<FlatButton*>(items[i]->GetWindow()))
            buttons.push_back(button);
    return buttons;
}

void WelcomeWnd::RefreshRecentFiles(bool layout)
{
    // A static empty list keeps the reference below valid when the context has no settings.
    static const std::vector<wxString> none;
    ConfigData* config = m_context.Config();
    const std::vector<wxString>& history = config ? config->GetRecentFiles() : none;

    std::vector<FlatButton*> buttons = GetRecentButtons();
    // For example a history of 15 files shows 10 buttons; a history of 3 with 5 buttons shown
    // removes the last two.
    const size_t shown = std::min<size_t>(history.size(), MAX_RECENT_BUTTONS);
    while (buttons.size() > shown) {
        FlatButton* last = buttons.back();
        buttons.pop_back();
        // The button is taken out of the column before the window itself is destroyed.
        m_recentColumn->Detach(last);
        last->Destroy();
    }
    // Existing buttons are reused in order, so button j always shows history entry j; only missing
    // ones are created and appended.
    for (size_t j = 0; j < shown; ++j) {
        if (j >= buttons.size()) {
            buttons.push_back(CreateRecentButton(int(j)));
            m_recentColumn->Add(buttons.back(), 0, wxEXPAND);
        }
        FlatButton* button = buttons[j];
        // The label is the bare file name, the tooltip the full path; the new label width needs a
        // new minimum size.
        button->SetLabel(wxFileName(history[j]).GetFullName());
        button->SetToolTip(history[j]);
        button->UpdateMinSize();
        button->Refresh();
    }
    if (layout)
        Layout();
}

// The page picks its own icons: the toolkit's menu clients for the command
// buttons, the list client for recent files and the "other" client for the
// feedback button.
void WelcomeWnd::LoadButtonBitmaps(FlatButton* button)
{
    // Ids matching no case below (the manual and web-link buttons) return early and keep whatever
    // bitmaps they had.
    wxArtID art;
    wxArtClient normal = wxART_MENU;
    wxArtClient hover = ART_MENUHOVER_C;
    const int id = button->GetId();
    if (id == ID_CMD_OPEN_FILE) {
        art = wxART_FILE_OPEN;
    } else if (id == ID_CMD_NEW_GCODE || id == ID_CMD_NEW_GCMC) {
        art = wxART_NEW;
    } else if (id == ID_CMD_PREFERENCES) {
        art = ART_PREFERENCES_C;
    } else if (IsRecentButtonId(id)) {
        // Recent-file buttons use the list client for both states, so their icon does not change
        // on hover.
        art = wxART_NEW;
        normal = hover = wxART_LIST;
    } else if (id == ID_CMD_FEEDBACK) {
        art = ART_MAIL_C;
        normal = hover = wxART_OTHER;
    } else {
        return;
    }
    button->m_bitmap = wxArtProvider::GetBitmap(art, normal);
    button->m_bitmapHover = wxArtProvider::GetBitmap(art, hover);
    // A new bitmap can change the button's width.
    button->UpdateMinSize();
}

void WelcomeWnd::ColourButton(FlatButton* button)
{
    const int id = button->GetId();
    wxColour background = ThemeColour("window");
    wxColour backgroundHover = ThemeColour("window_hover");
    wxColour text = ThemeColour("window_txt");
    wxColour textHover = ThemeColour("window_txt_hover");
    // Preferences keeps the window background but uses control text colours; feedback gets its own
    // background and keeps its normal text colour on hover.
    if (id == ID_CMD_PREFERENCES) {
        text = ThemeColour("ctrl_text");
        textHover = ThemeColour("ctrl_text_hover");
    } else if (id == ID_CMD_FEEDBACK) {
        background = ThemeColour("button_feedback");
        backgroundHover = ThemeColour("button_feedback_hover");
        textHover = text;
    }
    button->m_colours[FlatButton::BACKGROUND + FlatButton::NORMAL] = background;
    button->m_colours[FlatButton::BACKGROUND + FlatButton::HOVER] = backgroundHover;
    // The pressed state reuses the hover colours, for background and text alike.
    button->m_colours[FlatButton::BACKGROUND + FlatButton::PRESSED] = backgroundHover;
    button->m_colours[FlatButton::TEXT + FlatButton::NORMAL] = text;
    button->m_colours[FlatButton::TEXT + FlatButton::HOVER] = textHover;
    button->m_colours[FlatButton::TEXT + FlatButton::PRESSED] = textHover;
    button->Refresh();
}

void WelcomeWnd::UpdateThemeColor()
{
    const wxColour window = ThemeColour("window");
    SetBackgroundColour(window);
    SetForegroundColour(ThemeColour("window_txt"));
    for (wxWindow* child : GetChildren()) {
        // Each child first gets the window background, whatever its kind.
        child->SetBackgroundColour(window);
        if (FlatButton* button = dynamic_cast<FlatButton*>(child)) {
            button->UpdateThemeColor();
            LoadButtonBitmaps(button);
            ColourButton(button);
            button->UpdateMinSize();
        } else if (FlatStaticLine* line = dynamic_cast<FlatStaticLine*>(child)) {
            line->UpdateThemeColor();
            line->SetForegroundColour(ThemeColour("static_line")); // one quiet line
        } else if (child->GetId() == ID_TITLE) {
            child->SetForegroundColour(ThemeColour("window_txt"));
        } else if (child->GetId() == ID_VERSION) {
            // The version text is drawn in the dimmed text colour.
            child->SetForegroundColour(ThemeColour("window_txt_disable"));
        }
    }
    Layout();
    Refresh();
}
