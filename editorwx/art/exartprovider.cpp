/*
 * Supplies the program's monochrome icons to the toolkit's art lookup, recolouring each XPM from
 * the active theme on every request. Install pushes one provider and keeps a pointer to it.
 * ForgetCachedBitmaps removes that same provider and pushes it again. The destructor drops the
 * pointer when the stack deletes the provider.
 */
#include "art/exartprovider.h"

#include "art/articons.h"
#include "art/themecolour.h"
#include "art/xpmrecolour.h"

namespace {

ExArtProvider* g_installed = nullptr;

// The theme colour key of a command icon for a client.
const char* CommandColourKey(const wxArtClient& client)
{
    // Any other client, the toolkit's own included, gets the plain command colour. For example,
    // ART_SAVE_C for ART_MENUDISABLED_C is painted in "bitmap_cmd_disable".
    if (client == ART_MENUHOVER_C)
        return "bitmap_cmd_hover";
    if (client == ART_MENUDISABLED_C)
        return "bitmap_cmd_disable";
    return "bitmap_cmd";
}

} // namespace

ExArtProvider::ExArtProvider() = default;

ExArtProvider::~ExArtProvider()
{
    if (g_installed == this)
        g_installed = nullptr;
}

void ExArtProvider::Install()
{
    if (g_installed)
        return;
    g_installed = new ExArtProvider;
    wxArtProvider::Push(g_installed);
}

void ExArtProvider::ForgetCachedBitmaps()
{
    // Removing or pushing a provider clears the toolkit's bitmap cache.
    if (g_installed && wxArtProvider::Remove(g_installed))
        wxArtProvider::Push(g_installed);
}

wxBitmap ExArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& /*size*/)
{
    const char* const* xpm = FindArtIconXpm(id.utf8_str());
    if (!xpm)
        return wxNullBitmap;

    // The new-document icon has a colour per client and keeps its image's own colours for any
    // other client. The folder always takes the folder-list colour, and the mail icon is never
    // recoloured.
    if (id == wxART_NEW) {
        if (client == wxART_MENU)
            return RecolourXpm(xpm, ThemeColour("bitmap_cmd"));
        if (client == wxART_LIST)
            return RecolourXpm(xpm, ThemeColour("bitmap_new_list"));
        if (client == ART_MENUHOVER_C)
            return RecolourXpm(xpm, ThemeColour("bitmap_cmd_hover"));
        return wxBitmap(xpm);
    }
    if (id == wxART_FOLDER)
        return RecolourXpm(xpm, ThemeColour("bitmap_folder_list"));
    if (id == ART_MAIL_C)
        return wxBitmap(xpm);
    return RecolourXpm(xpm, ThemeColour(CommandColourKey(client)));
}
