/*
 * Turns style bytes into one readable character each and back again, and builds the keyword sets
 * each lexer is given by the built-in styles. Colourise runs a module over a range of a
 * whole-document view and returns the result through StyleString. StyleOf reverses that mapping,
 * so a test can feed a style read from a full run back in as the starting style.
 * ExpectCarriedStylesMatchAFullRun uses both to check the module's carry step against colouring
 * the whole text.
 */
#include "lexer_test_support.h"

#include <vector>

#include <gtest/gtest.h>

#include "prefs/keywordsets.h"

KeywordSets BuiltinGCodeKeywords()
{
    KeywordSets sets;
    // The G-code lexer gets a single set at index 0, its function keywords.
    sets.Set(0, kGCodeFunctionKeywords);
    return sets;
}

KeywordSets BuiltinGcmcKeywords()
{
    KeywordSets sets;
    // The GCMC sets are indexed 0, 1 and 2 for functions, statements and units.
    sets.Set(0, kGcmcFunctionKeywords);
    sets.Set(1, kGcmcStatementKeywords);
    sets.Set(2, kGcmcUnitKeywords);
    return sets;
}

std::string StyleString(const std::string& styles)
{
    std::string out;
    // Styles 0-9 become digits and 10 upward become letters: 10 gives 'a', 11 gives 'b', 35 gives
    // 'z'.
    for (unsigned char s : styles)
        out += static_cast<char>(s < 10 ? '0' + s : 'a' + s - 10);
    return out;
}

int StyleOf(char c)
{
    // Reverses StyleString: '7' gives 7, 'a' gives 10, 'z' gives 35.
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

std::string Colourise(const LexerModule& module, const KeywordSets& keywords, const std::string& text,
                      std::size_t start, std::size_t end, int initStyle)
{
    // npos stands for the end of the text.
    if (end == std::string::npos)
        end = text.size();
    // Filled with a marker, so an uncoloured byte shows up.
    std::string styles(end - start, static_cast<char>(35));
    // The view covers the whole text, not just the range, so the lexer can look at bytes on either
    // side of [start, end).
    DocumentText doc{text.data(), text.size()};
    module.colourise(doc, start, end, initStyle, keywords, reinterpret_cast<unsigned char*>(&styles[0]));
    return StyleString(styles);
}

void ExpectCarriedStylesMatchAFullRun(const LexerModule& module, const KeywordSets& keywords, const std::string& text)
{
    const std::string full = Colourise(module, keywords, text);
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n'))
            lineStarts.push_back(i + 1);
    const DocumentText doc{text.data(), text.size()};
    for (const std::size_t from : lineStarts) {
        for (const std::size_t to : lineStarts) {
            // A later line start is never carried back to an earlier one, and nothing is carried
            // into offset 0.
            if (to < from || to == 0)
                continue;
            // carry starts from the style of the byte before `from` (0 at the document start) and
            // returns the style in force at `to`; colouring the tail from `to` with that style
            // must give the same bytes as the full run.
            const int carried = module.carry(doc, from, to, from == 0 ? 0 : StyleOf(full[from - 1]));
            EXPECT_EQ(Colourise(module, keywords, text, to, std::string::npos, carried), full.substr(to))
                << "from offset " << from << " to " << to;
        }
    }
}
