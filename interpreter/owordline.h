// Recognises an O-word control line (o100 while [...], o<name> call [...])
// in a normalised line, for the control-flow dialect.
#pragma once

#include <string>

namespace Interpreter {

struct OWordLine {
    // "100" for o100 or o0100, "<name>" for o<name>.
    std::string name;
    int kind = 0;      // an OWordKind
    int rest = 0;      // position in the text just after the keyword
    int line = 0;      // line number, for messages
};

// True when the line begins (after a block delete and an N word) with an
// O-word whose name is written literally; the keyword, when there is none,
// gives OWORD_NONE. Numbers given by expressions are left to the block parser.
bool read_oword_line(const char* text, OWordLine& out);

// The keyword of a kind, for messages.
const char* oword_keyword(int kind);

} // namespace Interpreter
