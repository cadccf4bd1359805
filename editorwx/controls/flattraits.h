// The application's GUI traits: the toolkit's own, except that the
// application renderer is a FlatRenderer. The application object returns
// these from its traits factory.
#pragma once

#include <wx/apptrait.h>

class FlatTraits : public wxGUIAppTraits {
public:
    wxRendererNative* CreateRenderer() override;
};
