/*
 * Builds the code-description popup as a sizer of static texts, one grid row per entry, and
 * dismisses it through a callback when the focus goes or a key is pressed.
 */
#include "controls/flattipwindow.h"

#include <string>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "art/themecolour.h"
#include "codedesc/icodedescription.h"

namespace {

wxStaticText* MakeLabel(wxWindow* parent, const std::string& text, const wxColour& fore, const wxColour& back)
{
    auto* label = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text));
    if (back.IsOk())
        label->SetBackgroundColour(back);
    if (fore.IsOk())
        label->SetForegroundColour(fore);
    return label;
}

} // namespace

FlatTipWindow::FlatTipWindow(wxWindow* owner, ICodeDescription& description, const wxPoint& screenPoint,
                             std::function<void()> onDismiss)
    : wxPopupWindow(owner, wxBORDER_NONE), m_owner(owner), m_onDismiss(std::move(onDismiss))
{
    const wxColour back = ThemeColour("calltip");
    const wxColour text = ThemeColour("calltip_txt");
    if (back.IsOk())
        SetBackgroundColour(back);
    if (text.IsOk())
        SetForegroundColour(text);

    auto* box = new wxBoxSizer(wxVERTICAL);
    // Four columns (spacer, name, body, spacer), with 5 pixels between rows and 10 between
    // columns.
    auto* grid = new wxFlexGridSizer(4, 5, 10);
    box->AddSpacer(10);
    box->Add(grid, 1, wxEXPAND);
    box->AddSpacer(10);

    std::string name, body;
    for (bool more = description.GetFirst(name, body); more; more = description.GetNext(name, body)) {
        grid->AddSpacer(10);
        // The name's colour is read from the description; a string that does not parse gives an
        // invalid colour, which MakeLabel leaves unset.
        grid->Add(MakeLabel(this, name, wxColour(wxString::FromUTF8(description.GetColour(name))), back));
        grid->Add(MakeLabel(this, body, text, back));
        grid->AddSpacer(10);
        ++m_rows;
    }
    SetSizerAndFit(box);
    Move(screenPoint);
    Show();
    // The popup needs the focus so that losing it fires the kill-focus handler below.
    SetFocus();

    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        Dismiss();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent&) { Dismiss(); });
}

void FlatTipWindow::Dismiss()
{
    // One-shot: later focus losses or keys do nothing; without a callback the tip never dismisses
    // itself.
    if (m_dismissed || !m_onDismiss)
        return;
    m_dismissed = true;
    // Later and through the owner: the callback destroys this window.
    m_owner->CallAfter([callback = m_onDismiss] { callback(); });
}
