// Finds the words of one G-code line without interpreting it: each word
// letter with the number written right after it, outside comments. The
// distance mode words G90 and G91 are noted on the way.
#pragma once

#include <string_view>
#include <vector>

#include "transform/mathword.h"

// Appends the line's words, in line order, to words. Blanks are skipped;
// "(" starts a comment that ends at the next ")", and ";" and "//" end the
// scan. A letter is a word only when no letter stands right before or
// after it and a number (signs, then digits and points) follows that
// converts as a whole. G90 sets absolute true, G91 sets it false.
// Returns true when the line has words.
bool ScanLine(std::string_view line, std::vector<MathWord>& words, bool& absolute);

// Where a word added to the line goes when no number in it is replaced:
// right after its last character of code, before blanks, a trailing
// comment and the line end.
size_t EndOfCode(std::string_view line);
