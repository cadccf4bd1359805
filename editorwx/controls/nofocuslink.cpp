#include "controls/nofocuslink.h"

#include "controls/desktoplauncher.h"

NoFocusLink::NoFocusLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url)
{
    // Created here, not by the base constructor, so that the toolkit asks
    // this class whether the link takes the focus.
    Create(parent, id, label, url, wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE);
    Bind(wxEVT_HYPERLINK, &NoFocusLink::OnLink, this);
}

void NoFocusLink::SetLinkColour(const wxColour& colour)
{
    SetNormalColour(colour);
    SetHoverColour(colour);
    SetVisitedColour(colour);
}

void NoFocusLink::OnLink(wxHyperlinkEvent& event)
{
    DesktopLauncher::OpenWebPage(event.GetURL());
}
