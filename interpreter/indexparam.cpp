// Word letters and their slot numbers in a block.
#include "interpreter/types.h"

namespace Interpreter {

// Expects the word letter already in lower case; an upper-case letter falls to the default and
// returns -1. Also returns -1 for any letter with no slot.
int index_param_for_letter(char lower)
{
    switch (lower) {
    case 'a':
        return PARAM_A;
    case 'b':
        return PARAM_B;
    case 'c':
        return PARAM_C;
    case 'x':
        return PARAM_X;
    case 'y':
        return PARAM_Y;
    case 'z':
        return PARAM_Z;
    case 'd':
        return PARAM_D;
    case 'e':
        return PARAM_E;
    case 'f':
        return PARAM_F;
    case 'i':
        return PARAM_I;
    case 'j':
        return PARAM_J;
    case 'k':
        return PARAM_K;
    case 'p':
        return PARAM_P;
    case 'q':
        return PARAM_Q;
    case 'r':
        return PARAM_R;
    case 's':
        return PARAM_S;
    case 'u':
        return PARAM_U;
    case 'v':
        return PARAM_V;
    case 'w':
        return PARAM_W;
    case '@':
        return PARAM_AT;
    case 'l':
        return PARAM_L;
    case 'h':
        return PARAM_H;
    case 't':
        return PARAM_T;
    default:
        return -1;
    }
}

char letter_for_index_param(int slot)
{
    // Indexed directly by slot, so its character order must follow the slot numbers. A slot
    // holding the embedded zero character gives 0, the same answer as a slot out of range.
    static const char letters[PARAM_COUNT + 1] = "ABCXYZDEFIJKPQRSUVW@\0LHTN";
    // Bounds the lookup so a bad slot returns 0 instead of reading outside the table.
    if (slot < 0 || slot >= PARAM_COUNT)
        return 0;
    return letters[slot];
}

} // namespace Interpreter
