// The "GCMC" colourer and folder for programs of the GCMC meta compiler
// (styles SCE_GCMC_*).
#pragma once

#include <cstddef>
#include <vector>

#include "lexers/documenttext.h"
#include "lexers/keywordlist.h"

// Colours positions [start, end) of doc into styles (end - start bytes,
// styles[0] for start). The walk continues the style of the character before
// start (pass 0 at the start of the document), so a block comment or string
// left open above carries on. Keyword sets: 0 built-in functions, 1
// statements, 2 units. doc must hold [start, end] (the character after the
// range is looked at). Linear in the range, allocates nothing.
void ColouriseGcmc(const DocumentText& doc, std::size_t start, std::size_t end, int prevStyle,
                   const KeywordSets& keywords, unsigned char* styles);

// The style the colouring carries into the line that starts at lineStart
// when it had prevStyle before from (a line start too): 2 inside a block
// comment left open, 10 inside a string left open, else 0. Reads the bytes
// once and colours nothing; doc must hold [from, lineStart].
int CarriedGcmcStyle(const DocumentText& doc, std::size_t from, std::size_t lineStart, int prevStyle);

// Marks previousLineLevel as "no line above" (the range starts on line 0).
constexpr int kNoPreviousFoldLevel = -1;

// Fold levels of the lines that positions [start, end) touch, from the line
// of start on, given the styles of the range as ColouriseGcmc wrote them.
// Operator braces open and close levels; a level holds the level at the line
// start in its low 16 bits (with the header flag when the line opens a
// block) and the level at the line end in its high 16 bits.
// previousLineLevel is the stored level of the line above start's line.
void FoldGcmc(const DocumentText& doc, std::size_t start, std::size_t end, const unsigned char* styles,
              int previousLineLevel, std::vector<int>& lineLevels);
