// Prepares an editor line for the block parser the way the descriptions need
// it: blanks dropped and letters lowered outside comments, comments kept.
#pragma once

#include <string>

struct DescribedLine {
    std::string text;        // what the block parser reads
    bool hasComment = false; // a ";", "//" or "(...)" comment was met
};

// Reads up to the first line feed. False for a "(" inside a parenthesised
// comment, a parenthesised comment left open, or a line whose cleaned text
// would pass 511 characters.
bool NormaliseDescribedLine(const std::string& line, DescribedLine& out);
