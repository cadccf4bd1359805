// The keyword lists that the built-in styles hand to the lexers. Style
// files cannot change them.
#pragma once

// G-code keyword set 0: the functions of expressions.
extern const char* const kGCodeFunctionKeywords;
// GCMC set 0: built-in functions.
extern const char* const kGcmcFunctionKeywords;
// GCMC set 1: statements.
extern const char* const kGcmcStatementKeywords;
// GCMC set 2: units.
extern const char* const kGcmcUnitKeywords;
// JSON: literals and schema words.
extern const char* const kJsonKeywords;
