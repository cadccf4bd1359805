/*
 * Maps letters to the interpreter's slots and back. N is handled here, before the interpreter's
 * lookup, and it is also counted as an integer.
 */
#include "transform/wordletters.h"

namespace WordLetters {

int SlotOf(char letter)
{
    // Upper case is folded by hand, so only the letters A to Z change.
    const char lower = (letter >= 'A' && letter <= 'Z') ? char(letter - 'A' + 'a') : letter;
    if (lower == 'n')
        return Interpreter::PARAM_N;
    return Interpreter::index_param_for_letter(lower);
}

char LetterOf(int slot)
{
    if (slot == Interpreter::PARAM_UNUSED)
        return 0;
    return Interpreter::letter_for_index_param(slot);
}

bool IsInteger(int slot)
{
    return Interpreter::is_integer_slot(slot) || slot == Interpreter::PARAM_N;
}

} // namespace WordLetters
