// The letters whose numbers the transformations may change, numbered as the
// interpreter numbers the words of a block, with N as slot 24.
#pragma once

#include "interpreter/types.h"

namespace WordLetters {

using Interpreter::PARAM_COUNT;

// The slot of a word letter in either case, or -1 (G, M and O are no word
// letters here).
int SlotOf(char letter);
// The upper-case letter of a slot, or 0.
char LetterOf(int slot);
// L, H, T and N are written as integers.
bool IsInteger(int slot);

inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace WordLetters
