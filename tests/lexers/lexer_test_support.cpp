#include "lexer_test_support.h"

#include "prefs/keywordsets.h"

KeywordSets BuiltinGCodeKeywords()
{
    KeywordSets sets;
    sets.Set(0, kGCodeFunctionKeywords);
    return sets;
}

KeywordSets BuiltinGcmcKeywords()
{
    KeywordSets sets;
    sets.Set(0, kGcmcFunctionKeywords);
    sets.Set(1, kGcmcStatementKeywords);
    sets.Set(2, kGcmcUnitKeywords);
    return sets;
}

std::string StyleString(const std::string& styles)
{
    std::string out;
    for (unsigned char s : styles)
        out += static_cast<char>(s < 10 ? '0' + s : 'a' + s - 10);
    return out;
}

std::string Colourise(const LexerModule& module, const KeywordSets& keywords,
                      const std::string& text, std::size_t start, std::size_t end, int initStyle)
{
    if (end == std::string::npos)
        end = text.size();
    // Filled with a marker, so an uncoloured byte shows up.
    std::string styles(end - start, static_cast<char>(35));
    DocumentText doc{text.data(), text.size()};
    module.colourise(doc, start, end, initStyle, keywords,
                     reinterpret_cast<unsigned char*>(&styles[0]));
    return StyleString(styles);
}
