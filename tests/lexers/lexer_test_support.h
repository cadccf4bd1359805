// Runs a colourer over a text and shows the styles as one character per
// byte (0-9, then a for 10 and b for 11), so an expectation lines up with
// the text it colours.
#pragma once

#include <string>

#include "lexers/keywordlist.h"
#include "lexers/lexermodule.h"

// The keyword sets the built-in styles give each lexer.
KeywordSets BuiltinGCodeKeywords();
KeywordSets BuiltinGcmcKeywords();

std::string StyleString(const std::string& styles);
// The style a character of StyleString stands for.
int StyleOf(char c);

// Colours the text from every line start with the style carried into it
// from every earlier line start, and expects the styles of a full run.
void ExpectCarriedStylesMatchAFullRun(const LexerModule& module, const KeywordSets& keywords, const std::string& text);

// Colours [start, end) of text (the whole text when end is npos), starting
// from initStyle, and returns the styles of that range.
std::string Colourise(const LexerModule& module, const KeywordSets& keywords, const std::string& text,
                      std::size_t start = 0, std::size_t end = std::string::npos, int initStyle = 0);
