/*
 * Names of single-byte code pages and their conversions, each done through ConvertText with UTF-8
 * on the editor's side: decoding converts from the page to UTF-8, encoding from UTF-8 to the page.
 */
#include "programsource/codepage.h"

#include "programsource/iconvtext.h"

const std::vector<CodePageInfo>& OfferedCodePages()
{
    static const std::vector<CodePageInfo> pages = {
        {"WINDOWS-1251", "Windows-1251"},
        {"KOI8-R", "KOI8-R"},
        {"IBM866", "CP866"},
        {"ISO-8859-5", "ISO-8859-5"},
        {"WINDOWS-1252", "Windows-1252"},
        {"ISO-8859-1", "ISO-8859-1"},
        {"ISO-8859-15", "ISO-8859-15"},
        {"WINDOWS-1250", "Windows-1250"},
        {"ISO-8859-2", "ISO-8859-2"},
    };
    return pages;
}

std::string CodePageShownName(std::string_view name)
{
    // The match is exact and case-sensitive, so only the upper-case iconv names find their shown
    // name.
    for (const CodePageInfo& page : OfferedCodePages())
        if (name == page.name)
            return page.shown;
    return std::string(name);
}

bool IsKnownCodePage(std::string_view name)
{
    // A page counts as known when iconv can open a conversion from it to UTF-8; an empty name is
    // refused before asking.
    return !name.empty() && CanConvertText("UTF-8", std::string(name).c_str());
}

bool DecodeCodePage(std::string_view bytes, std::string_view name, std::string& utf8)
{
    return ConvertText(bytes, "UTF-8", std::string(name).c_str(), utf8);
}

bool EncodeCodePage(std::string_view utf8, std::string_view name, std::string& bytes, std::size_t* failedAt)
{
    return ConvertText(utf8, std::string(name).c_str(), "UTF-8", bytes, failedAt);
}

std::string DefaultCodePage(std::string_view preference, std::string_view languageCode)
{
    std::string name(preference);
    // Upper-cased by hand, ASCII only, so "koi8-r" becomes "KOI8-R" whatever the locale.
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (IsKnownCodePage(name))
        return name;
    return languageCode == "ru" ? "WINDOWS-1251" : "ISO-8859-1";
}
