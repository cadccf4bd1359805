// Forgiving the slips people make when they edit a preferences file by hand:
// a comma after the last member of an object or the last element of an array.
#pragma once

#include <string>

// Blanks every comma that is followed only by white space and comments
// before a closing "}" or "]", outside strings and comments. Each comma
// becomes a space, so the parser's line and column numbers stay right.
void BlankTrailingCommas(std::string& text);
