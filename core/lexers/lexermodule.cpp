/*
 * Registers the two colourer modules in a fixed list and finds one by its lexer number.
 */
#include "lexers/lexermodule.h"

#include "lexers/gcmclexer.h"
#include "lexers/gcodelexer.h"

namespace {

// Shared by both modules; the trailing null ends the list for code that walks it.
const char* const kKeywordSetDescriptions[KeywordSets::kCount + 1] = {
    "control keywords",
    "keywords",
    "definition words",
    "prewords with one argument",
    "prewords with two arguments",
    "string definition keywords",
    nullptr,
};

const LexerModule kGCodeModule = {LEXER_ID_GCODE,    "GCODE",   ColouriseGCode,
                                  CarriedGCodeStyle, FoldGCode, kKeywordSetDescriptions};
const LexerModule kGcmcModule = {LEXER_ID_GCMC,    "GCMC",   ColouriseGcmc,
                                 CarriedGcmcStyle, FoldGcmc, kKeywordSetDescriptions};

} // namespace

const std::vector<const LexerModule*>& LexerModules()
{
    // Built once on first call; callers see G-code first, then GCMC.
    static const std::vector<const LexerModule*> modules = {&kGCodeModule, &kGcmcModule};
    return modules;
}

const LexerModule* FindLexerModule(int id)
{
    // Linear search; an unknown number gives null.
    for (const LexerModule* module : LexerModules())
        if (module->id == id)
            return module;
    return nullptr;
}
