// Writes a line back with only its changed numbers replaced and added words
// appended; comments, spacing and every other character stay as written.
// The rebuilt line has no length limit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "transform/mathword.h"

// words: the line's words in line order (those in state WORD_REPLACED get
// their new value, or their text when they have one); added: words to
// append, written as " X<value>". They go right after the last replaced
// number, or after the line's last code when nothing is replaced; an added
// N word leads the line's code instead ("N<value> "). Numbers are written with decimals places
// (FormatWordNumber).
std::string RebuildLine(std::string_view line, const std::vector<MathWord>& words, const std::vector<MathWord>& added,
                        int decimals);
