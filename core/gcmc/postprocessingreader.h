// Reads a postprocessing definition file: lines KEY=value giving the
// description, the output file's extension, the number precision and the
// start and end G-code that go before and after the converted program.
#pragma once

#include <istream>
#include <string>

struct PostprocessingDefinition;

// The token of a definition line that starts at text: from its first
// non-blank character, up to a blank, a line end or the end of the text; a
// double quote drops what was read so far and reads up to the next double
// quote, blanks included.
std::string ReadDefinitionToken(const std::string& text);

// Applies every line of in to def. Lines are cut to 511 characters; a line
// starting with ";" is a comment; a line without "=" is ignored.
void ReadPostprocessingDefinition(std::istream& in, PostprocessingDefinition& def);
