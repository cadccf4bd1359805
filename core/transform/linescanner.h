// Finds the words of one G-code line without interpreting it: each word
// letter with the number written right after it, outside comments. The
// modal codes that decide how numbers are read and written (distance mode,
// arc centre mode, units) are followed on the way, and the codes of a line
// that address the machine, offsets or tool lengths are noted.
#pragma once

#include <string_view>
#include <vector>

#include "transform/mathword.h"

// The modes a program sets for the lines after it.
struct ScanModes {
    bool absolute = true;     // G90 sets it, G91 clears it
    bool arcAbsolute = false; // arc centres as positions: G90.1 sets it, G91.1 clears it
    bool inch = false;        // G20 sets it, G21 clears it
    int plane = 17;           // of arcs: 17 (XY), 18 (XZ) or 19 (YZ)
    bool arcMotion = false;   // G2 and G3 set it, other motion codes clear it
};

// Codes of one line, as bits.
enum LineCode : unsigned {
    CODE_MACHINE = 1u << 0,     // G53: machine coordinates
    CODE_HOME = 1u << 1,        // G28, G30: a move through a point to a stored position
    CODE_STORE_HOME = 1u << 2,  // G28.1, G30.1
    CODE_OFFSETS = 1u << 3,     // G10, G92, G92.1, G92.2, G92.3
    CODE_TOOL_LENGTH = 1u << 4, // G43, G43.1, G43.2, G49
    CODE_OWORD = 1u << 5,       // an O word: a subroutine or control-flow line
};

// Appends the line's words, in line order, to words. Blanks are skipped;
// "(" starts a comment that ends at the next ")", and ";" and "//" end the
// scan. A letter is a word only when no letter stands right before or
// after it and a number (signs, then digits and points) follows that
// converts as a whole. G codes update modes and set their bits in codes
// (when given); a word letter followed by a value that is no plain number
// (X[#1*2], X#1, X 5) sets the bit 1 << its slot in computed (when given).
// G words with a plain number are appended to gWords (when given), letter
// -1 and value the code's number. Returns true when the line has words.
bool ScanLine(std::string_view line, std::vector<MathWord>& words, ScanModes& modes, unsigned* codes = nullptr,
              unsigned* computed = nullptr, std::vector<MathWord>* gWords = nullptr);

// A G code's number in tenths (901 for G90.1), or -1 for one that is not
// a whole number of tenths.
int GCodeTenths(double value);

// Where the line's code starts: its first character outside comments that
// is no blank, block delete "/" or "%"; npos for a line without code.
size_t StartOfCode(std::string_view line);

// Where a word added to the line goes when no number in it is replaced:
// right after its last character of code, before blanks, a trailing
// comment and the line end.
size_t EndOfCode(std::string_view line);
