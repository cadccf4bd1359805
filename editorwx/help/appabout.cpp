/*
 * Builds the About box as one centred column: logo, name, version and build date above a
 * two-column grid of labels and values. The site rows appear only when a web site is set. Colours
 * come from theme keys, and a last pass over the children sets the backgrounds and the plain text
 * colour. Escape ends the box, and Run shows it modally and destroys it when it returns.
 */
#include "help/appabout.h"

#include <algorithm>
#include <vector>

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "art/appresources.h"
#include "art/themecolour.h"
#include "context/appcontext.h"
#include "controls/nofocuslink.h"
#include "prefs/configdata.h"
#include "update/appversion.h"
#include "update/sitesettings.h"

namespace {

// The texts of the block below the version.
const char* const kAuthor = "The Brelvo developers";
// Only marked for translation here; the text is translated when shown, through wxGetTranslation.
const char* const kLicence = wxTRANSLATE("Freeware");
// The credit's caption and the target of its link; neither is translated.
const char* const kGcmcName = "GCMC by Bertho Stultiens";
const char* const kGcmcSite = "https://www.vagrearg.org/content/gcmc";

} // namespace

AppAbout::AppAbout(wxWindow* parent, const AppContext& context)
    : wxDialog(parent, wxID_ANY, _("About"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    // Theme keys for the dialog background, plain text, the dimmer colour of the labels and the
    // colour of links.
    const wxColour background = ThemeColour("window");
    const wxColour text = ThemeColour("window_txt");
    const wxColour label = ThemeColour("window_txt_disable");
    const wxColour link = ThemeColour("hyperlink_txt");
    SetBackgroundColour(background);
    SetForegroundColour(text);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticBitmap(this, wxID_ANY, LogoPicture(context.Paths())), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
                20);

    wxStaticText* name = new wxStaticText(this, wxID_ANY, "Brelvo");
    name->SetFont(wxFontInfo(20).Bold());
    column->Add(name, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 20);
    column->Add(new wxStaticText(this, wxID_ANY, wxString::Format(_("Version: %s"), AppVersion::Text())), 0,
                wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);
    column->Add(new wxStaticText(this, wxID_ANY, AppVersion::kBuildDate), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);

    // Label and value pairs.
    wxFlexGridSizer* block = new wxFlexGridSizer(2, 4, 10);
    const wxConfigBase* settings = context.Config();
    // The labels are collected so that the colouring pass below can tell them apart from the value
    // texts.
    std::vector<wxWindow*> labels;
    auto addLabel = [&](const wxString& caption) {
        wxStaticText* t = new wxStaticText(this, wxID_ANY, caption);
        t->SetForegroundColour(label);
        labels.push_back(t);
        block->Add(t, 0, wxALIGN_RIGHT);
    };
    auto addText = [&](const wxString& value) { block->Add(new wxStaticText(this, wxID_ANY, value)); };
    auto addLink = [&](const wxString& caption, const wxString& url) {
        NoFocusLink* l = new NoFocusLink(this, wxID_ANY, caption, url);
        l->SetLinkColour(link);
        l->SetBackgroundColour(background);
        block->Add(l, 0, wxALIGN_LEFT);
    };
    addLabel(_("Author:"));
    addText(kAuthor);
    // The site's rows only while a web site is set: no link to nowhere.
    if (SiteSettings::HasWebSite(settings)) {
        addLabel(_("Website:"));
        const wxString site = SiteSettings::WebSite(settings);
        addLink(site, site);
        addLabel(_("Contacts:"));
        addLink(_("Write to us"), SiteSettings::SiteLink(settings, "#contacts"));
    }
    addLabel(_("License:"));
    addText(wxGetTranslation(kLicence));
    addLabel(_("G-code generation:"));
    addLink(kGcmcName, kGcmcSite);
    column->Add(block, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 20);

    // Every child gets the background, but only texts that are neither links nor labels get the
    // text colour. The labels and links already have their own colours, and this pass would
    // overwrite them.
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        if (!dynamic_cast<NoFocusLink*>(child) && std::find(labels.begin(), labels.end(), child) == labels.end())
            child->SetForegroundColour(text);
    }

    // No button to stand for Escape: it closes the box itself.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Other keys go on to the controls as usual.
        if (event.GetKeyCode() != WXK_ESCAPE) {
            event.Skip();
            return;
        }
        // The box may also be shown modelessly; then it is closed instead of ending a modal loop.
        if (IsModal())
            EndModal(wxID_CANCEL);
        else
            Close();
    });

    SetSizerAndFit(column);
    CentreOnScreen();
}

void AppAbout::Run(wxWindow* parent, const AppContext& context)
{
    AppAbout about(parent, context);
    about.ShowModal();
}
