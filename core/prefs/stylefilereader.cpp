/*
 * Applies a parsed style file to a type's styles. Top-level members set the defaults. Each entry
 * of "styles" picks the style whose number equals its "nameid", resets all six fields to those
 * defaults, then applies its own members.
 */
#include "prefs/stylefilereader.h"

#include "prefs/jsonvalues.h"

namespace {

constexpr int kMinFontSize = 1, kMaxFontSize = 200;

struct StyleDefaults {
    int fontsize = 10;
    wxString fontname;
    wxString fclr = "BLACK";
    wxString bclr;
    bool italic = false;
    bool bold = false;
};

StyleInfo* FindStyle(std::vector<StyleInfo>& styles, int number)
{
    for (StyleInfo& s : styles)
        if (s.styleNumber == number)
            return &s;
    return nullptr;
}

} // namespace

void ApplyStyleFile(const nlohmann::json& file, std::vector<StyleInfo>& styles, std::vector<wxString>& problems)
{
    StyleDefaults defaults;
    ReadJsonIntInRange(file, "fontsize", kMinFontSize, kMaxFontSize, defaults.fontsize, problems);
    ReadJsonString(file, "fontname", defaults.fontname);
    ReadJsonString(file, "fclr", defaults.fclr);
    ReadJsonString(file, "bclr", defaults.bclr);
    ReadJsonBool(file, "italic", defaults.italic);
    ReadJsonBool(file, "bold", defaults.bold);

    const nlohmann::json* list = FindJsonMember(file, "styles");
    if (!list || !list->is_array())
        return;
    for (const nlohmann::json& element : *list) {
        // -1 marks an absent or unusable "nameid". Such entries, and entries that name no style,
        // are skipped. Styles that no entry names keep their built-in values.
        int number = -1;
        ReadJsonInt(element, "nameid", number);
        StyleInfo* style = FindStyle(styles, number);
        if (!style || number == -1)
            continue;
        // Because each entry resets the fields first, a later entry with the same nameid fully
        // replaces an earlier one.
        style->fontsize = defaults.fontsize;
        style->fontname = defaults.fontname;
        style->fclr = defaults.fclr;
        style->bclr = defaults.bclr;
        style->italic = defaults.italic;
        style->bold = defaults.bold;
        // An out-of-range size keeps the default just copied: with a file-level "fontsize" of 12,
        // an entry of 300 is reported with 12 as the size used.
        ReadJsonIntInRange(element, "fontsize", kMinFontSize, kMaxFontSize, style->fontsize, problems);
        ReadJsonString(element, "fontname", style->fontname);
        ReadJsonString(element, "fclr", style->fclr);
        ReadJsonString(element, "bclr", style->bclr);
        ReadJsonBool(element, "italic", style->italic);
        ReadJsonBool(element, "bold", style->bold);
    }
}
