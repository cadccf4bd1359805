/*
 * Builds the main frame's docking art from the theme. UpdateColoursFromSystem, which the
 * constructor calls, reads the captions, borders, sash, gripper shades, close button and caption
 * metrics. Rebuild makes a fresh art and records it for Global, and the pointer is cleared again
 * when that art is destroyed.
 */
#include "art/themartprovider.h"

#include "art/articons.h"
#include "art/artids.h"
#include "art/themecolour.h"
#include "art/xpmrecolour.h"

namespace {

ThemArtProvider* g_global = nullptr;

// A base lighter than this (sum of red, green and blue) is darkened a little
// so that its shades stay visible.
constexpr int kBrightBase = 705;

} // namespace

ThemArtProvider::ThemArtProvider()
{
    UpdateColoursFromSystem();
}

ThemArtProvider::~ThemArtProvider()
{
    if (g_global == this)
        g_global = nullptr;
}

void ThemArtProvider::UpdateColoursFromSystem()
{
    wxColour base = ThemeColour("frame");
    // Example: a white frame (255 + 255 + 255 = 765, above 705) is set to lightness 92, a little
    // darker. A base at or below 705, or an invalid one, is kept as it is.
    if (base.IsOk() && base.Red() + base.Green() + base.Blue() > kBrightBase)
        base = base.ChangeLightness(92);
    m_baseColour = base;
    // Values below 100 darken the colour, so 40 gives the darker of the two gripper shades.
    const wxColour shade60 = base.ChangeLightness(60);
    const wxColour shade40 = base.ChangeLightness(40);

    m_activeCaptionColour = ThemeColour("window");
    m_activeCaptionGradientColour = m_activeCaptionColour;
    m_activeCaptionTextColour = ThemeColour("window_txt");
    m_inactiveCaptionColour = ThemeColour("frame");
    m_inactiveCaptionGradientColour = m_inactiveCaptionColour;
    m_inactiveCaptionTextColour = ThemeColour("window_txt");

    const wxColour border = ThemeColour("border");
    m_sashBrush = wxBrush(border);
    m_borderPen = wxPen(border, 1);
    m_backgroundBrush = wxBrush(base);
    m_gripperBrush = wxBrush(wxColour(0, 255, 0));
    m_gripperPen1 = wxPen(shade40);
    m_gripperPen2 = wxPen(shade60);
    m_gripperPen3 = *wxWHITE_PEN;

    const char* const* close = FindArtIconXpm(ART_CLOSE_C);
    m_activeCloseBitmap = RecolourXpm(close, ThemeColour("bitmap_cmd_hover"));
    m_inactiveCloseBitmap = RecolourXpm(close, ThemeColour("bitmap_cmd"));

    m_captionFont.MakeBold();
    m_captionFont.SetPointSize(10);
    // The caption height is the bold 10-point font's pixel height plus 10; a 13-pixel font gives
    // 23 pixels.
    m_captionSize = m_captionFont.GetPixelSize().GetHeight() + 10;
    m_borderSize = 1;
    m_sashSize = 4;
    m_buttonSize = 12;
}

wxAuiDockArt* ThemArtProvider::Clone()
{
    return new ThemArtProvider(*this);
}

ThemArtProvider* ThemArtProvider::Global()
{
    return g_global;
}

ThemArtProvider* ThemArtProvider::Rebuild()
{
    // The previous global art is not deleted here, because its pane manager owns it.
    g_global = new ThemArtProvider;
    return g_global;
}
