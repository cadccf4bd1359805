// Reads O-words: the one reader of the control lines (o100 while [...],
// o<name> call [...]) and of the O-words the block parser meets, so that
// both agree on what an O-word is. With the control flow an O-word's number
// is written literally, in at most nine digits, or its name as o<name>.
#pragma once

#include <string>

namespace Interpreter {

struct OWordLine {
    // "100" for o100 or o0100, "<name>" for o<name>.
    std::string name;
    int kind = 0;      // an OWordKind
    int rest = 0;      // position in the text just after the keyword
    int line = 0;      // line number, for messages
    std::string error; // why the O-word cannot be read (translated), or empty
};

// True when the normalised line begins (after a block delete, comments and
// an N word) with an O-word. Its name and keyword, when there is one (else
// OWORD_NONE), are read; an O-word written otherwise leaves the reason in
// out.error.
bool read_oword_line(const char* text, OWordLine& out);

// Reads the literal name and the keyword of an O-word; pos is just after
// the 'o' and ends just after the keyword. False with out.error set when
// the name is not written literally.
bool read_oword_word(const char* text, int& pos, OWordLine& out);

// The O-word keyword at text (OWORD_NONE for none), its length in length.
int match_oword_keyword(const char* text, int& length);

// The keyword of a kind, for messages.
const char* oword_keyword(int kind);

} // namespace Interpreter
