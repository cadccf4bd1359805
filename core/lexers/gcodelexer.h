// The "GCODE" colourer for RS274-style programs (styles SCE_GCODE_*).
#pragma once

#include <cstddef>
#include <vector>

#include "lexers/documenttext.h"
#include "lexers/keywordlist.h"

// Colours positions [start, end) of doc into styles (end - start bytes,
// styles[0] for start). initStyle is the style of the character before start
// (0 at the start of the document); the editing component restarts at a line
// start, so a comment left open above carries on. Keyword set 0 holds the
// expression functions. doc must hold [start, end] (the character after the
// range is looked at). Linear in the range, allocates nothing.
void ColouriseGCode(const DocumentText& doc, std::size_t start, std::size_t end, int initStyle,
                    const KeywordSets& keywords, unsigned char* styles);

// The style the colouring carries into the line that starts at lineStart
// when it had initStyle before from (a line start too): 2 inside a "("
// comment left open, else 0, as ColouriseGCode would have it before
// lineStart. Reads the bytes once and colours nothing, so that lines far
// below what is coloured can be coloured right without the lines between.
// doc must hold [from, lineStart].
int CarriedGCodeStyle(const DocumentText& doc, std::size_t from, std::size_t lineStart, int initStyle);

// G-code has no folding: leaves lineLevels empty.
void FoldGCode(const DocumentText& doc, std::size_t start, std::size_t end, const unsigned char* styles,
               int previousLineLevel, std::vector<int>& lineLevels);
