/*
 * Hands out one MacroChoices for the whole process, made at first use.
 */
#include "macros/macrochoices.h"

MacroChoices& MacroChoices::Get()
{
    static MacroChoices choices;
    return choices;
}
