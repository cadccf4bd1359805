/*
 * Keeps a table of COUNT theme colours that is built lazily and read by index or by key. Build
 * first fills every slot with its built-in colour from kColourKeys. It then takes, for each key
 * the window-colours JSON file gives as a string, the text as written and the colour parsed from
 * it. SetWindowColoursFile empties the table and marks it not loaded, so the next Colour call
 * rebuilds it through EnsureLoaded. A key's index is its position in kColourKeys, which IndexOf
 * searches and KeyOf and DefaultColour read.
 */
#include "prefs/themecolours.h"

#include <wx/debug.h>

#include "prefs/apppaths.h"
#include "prefs/jsonfilereader.h"
#include "prefs/jsonvalues.h"

namespace {

// A key of the table with the red, green and blue of its built-in colour.
struct ColourKey {
    const char* key;
    std::uint8_t r, g, b;
};

// The array is sized by COUNT and an entry's position is its colour index, so adding a colour
// means adding an entry here and raising COUNT together.
const ColourKey kColourKeys[ThemeColours::COUNT] = {
    {"frame", 61, 61, 61},
    {"window", 17, 17, 17},
    {"window_hover", 77, 77, 77},
    {"window_txt", 238, 238, 238},
    {"window_txt_hover", 255, 255, 255},
    {"window_txt_disable", 102, 102, 102},
    {"window_3dview", 34, 34, 34},
    {"linenumber", 17, 17, 17},
    {"linenumber_txt", 102, 102, 102},
    {"calltip", 51, 51, 51},
    {"calltip_txt", 238, 238, 238},
    {"bitmap_cmd", 153, 153, 153},
    {"bitmap_cmd_hover", 230, 230, 230},
    {"bitmap_cmd_disable", 85, 85, 85},
    {"ctrl", 61, 61, 61},
    {"ctrl_pressed", 77, 77, 77},
    {"ctrl_hover", 77, 77, 77},
    {"ctrl_active", 187, 187, 187},
    {"ctrl_active_pressed", 153, 153, 153},
    {"ctrl_active_hover", 153, 153, 153},
    {"ctrl_text", 238, 238, 238},
    {"ctrl_text_hover", 255, 255, 255},
    {"ctrl_text_dis", 60, 60, 60},
    {"ctrl_active_text", 0, 0, 0},
    {"control_active_text_hover", 0, 0, 0},
    {"button_feedback", 204, 136, 48},
    {"button_feedback_hover", 187, 102, 0},
    {"scrollbar", 17, 17, 17},
    {"scrollbar_tubm", 77, 77, 77},
    {"scrollbar_tumb_hvr", 61, 61, 61},
    {"highlight", 115, 101, 87},
    {"highlight_txt", 255, 255, 255},
    {"hyperlink_txt", 85, 170, 221},
    {"titlebar_txt", 255, 255, 255},
    {"titlebar_txt_active", 255, 255, 255},
    {"slider_shaft", 77, 77, 77},
    {"slider_shaft_colored", 255, 187, 68},
    {"bitmap_new_list", 85, 170, 221},
    {"bitmap_folder_list", 255, 187, 68},
    {"static_line", 77, 77, 77},
    {"msg_log_error", 238, 102, 119},
    {"msg_log_info", 132, 228, 132},
    {"msg_log_warning", 255, 187, 68},
    {"border", 60, 60, 60},
    {"view3d_box", 0, 255, 0},
    {"view3d_g0", 255, 0, 0},
    {"view3d_g1", 255, 255, 255},
    {"view3d_xaxis", 255, 0, 0},
    {"view3d_yaxis", 0, 255, 0},
    {"view3d_zaxis", 0, 0, 255},
};

// The text is made from the built-in value with ColourToText, and valid keeps its default of true.
ThemeColourEntry DefaultEntry(int index)
{
    ThemeColourEntry c;
    c.rgba = ThemeColours::DefaultColour(index);
    c.text = ColourToText(c.rgba);
    return c;
}

} // namespace

// The reporter is kept as a pointer so that SetReporter can replace it; paths is held by reference
// and must outlive this object.
ThemeColours::ThemeColours(const AppPaths& paths, IPrefsReporter& reporter) : m_paths(paths), m_reporter(&reporter) {}

void ThemeColours::SetWindowColoursFile(const wxString& name)
{
    m_file = name;
    // Clearing destroys the entries, so any reference that Colour returned earlier must not be
    // used after this call.
    m_colours.clear();
    m_loaded = false;
}

void ThemeColours::EnsureLoaded()
{
    if (!m_loaded)
        Build();
}

const ThemeColourEntry& ThemeColours::Colour(int index)
{
    EnsureLoaded();
    // EnsureLoaded has just sized the table to COUNT, so entry 0 exists; an out-of-range index
    // asserts and falls back to it.
    wxCHECK_MSG(index >= 0 && index < COUNT, m_colours[0], "colour index out of range");
    return m_colours[index];
}

const ThemeColourEntry& ThemeColours::Colour(const wxString& key)
{
    // A static entry, so that an unknown key can still be answered with a reference; its text is
    // empty and its rgba is a default Rgba.
    static const ThemeColourEntry invalid = [] {
        ThemeColourEntry c;
        c.valid = false;
        return c;
    }();
    // Looking up the key does not build the table; only a known key leads to Colour(index), which
    // builds it.
    const int index = IndexOf(key);
    wxCHECK_MSG(index >= 0, invalid, "unknown theme colour key " + key);
    return Colour(index);
}

const char* ThemeColours::KeyOf(int index)
{
    // An out-of-range index gives an empty key, which IndexOf matches to no entry and answers with
    // -1.
    return index >= 0 && index < COUNT ? kColourKeys[index].key : "";
}

int ThemeColours::IndexOf(const wxString& key)
{
    // A linear, exact and case-sensitive match; for example "window_txt" gives 3.
    for (int i = 0; i < COUNT; ++i)
        if (key == kColourKeys[i].key)
            return i;
    return -1;
}

Rgba ThemeColours::DefaultColour(int index)
{
    Rgba c;
    // An out-of-range index gives a default-constructed Rgba.
    if (index >= 0 && index < COUNT) {
        c.r = kColourKeys[index].r;
        c.g = kColourKeys[index].g;
        c.b = kColourKeys[index].b;
    }
    return c;
}

void ThemeColours::Build()
{
    m_colours.resize(COUNT);
    for (int i = 0; i < COUNT; ++i)
        m_colours[i] = DefaultEntry(i);
    // The table counts as loaded even when the file is missing or unreadable, so a failing file is
    // not read again on each Colour call; only SetWindowColoursFile makes it build again.
    m_loaded = true;

    if (m_file.empty())
        return;
    const auto file = ReadJsonFile(m_paths.GetPreferencesPath(m_file), *m_reporter);
    // When the file yields nothing, all the built-in colours stay.
    if (!file)
        return;
    for (int i = 0; i < COUNT; ++i) {
        wxString text;
        // A key that ReadJsonString does not give keeps its built-in entry.
        if (!ReadJsonString(*file, kColourKeys[i].key, text))
            continue;
        ThemeColourEntry& c = m_colours[i];
        c.text = text;
        // Text that does not parse is kept as written but marked not valid, with rgba reset to a
        // default Rgba, so callers must check valid.
        const auto parsed = ParseColourText(text);
        c.valid = parsed.has_value();
        c.rgba = parsed.value_or(Rgba());
    }
}
