// The program's own lexers, as the editor control selects them by the file
// type's lexer number: 200 "GCODE" and 201 "GCMC".
#pragma once

#include <cstddef>
#include <vector>

#include "lexers/documenttext.h"
#include "lexers/keywordlist.h"

enum {
    LEXER_ID_GCODE = 200,
    LEXER_ID_GCMC = 201,
};

struct LexerModule {
    using ColouriseFunction = void (*)(const DocumentText& doc, std::size_t start, std::size_t end, int initStyle,
                                       const KeywordSets& keywords, unsigned char* styles);
    // The style the colouring carries from a line start into a later line
    // start, read quickly without colouring (see CarriedGCodeStyle).
    using CarryFunction = int (*)(const DocumentText& doc, std::size_t from, std::size_t lineStart, int initStyle);
    using FoldFunction = void (*)(const DocumentText& doc, std::size_t start, std::size_t end,
                                  const unsigned char* styles, int previousLineLevel, std::vector<int>& lineLevels);

    int id;
    const char* name;
    ColouriseFunction colourise;
    CarryFunction carry;
    FoldFunction fold;
    // KeywordSets::kCount descriptions, then a null pointer.
    const char* const* keywordSetDescriptions;
};

// The G-code module, then the GCMC module.
const std::vector<const LexerModule*>& LexerModules();
// The module with this lexer number, or null.
const LexerModule* FindLexerModule(int id);
