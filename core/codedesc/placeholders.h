// Fills a description template with the word values of a parsed line.
#pragma once

#include <string>

namespace Interpreter {
class CmdParser;
}

// "%" and a letter become that word's value when the line gives one, else the
// upper-case letter: A B C X Y Z D E F I J K P Q R S U V W as decimals with
// trailing zeros dropped (10.5, 3), H L T as integers. "%" and any other
// character become that character upper-cased; a "%" at the very end stays.
// A word written with its letter ("X=%x") whose value the line does not give
// is left out, with the separators it leaves and a label left with nothing
// ("Target:"); a text line left empty goes too.
std::string FillPlaceholders(const std::string& text, const Interpreter::CmdParser& block);

// A word value as the descriptions print it: six decimals in the C locale,
// trailing zeros and then a trailing point removed.
std::string FormatWordValue(double value);
