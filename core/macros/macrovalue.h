// The values the parameter dialog accepts. Every value ends up in GCMC
// statements ("ref=value;"), in the inserted text or in the compiler's
// definitions, so nothing may pass that ends the statement or starts
// another one.
#pragma once

#include <string>

// The text of a scalar field as a value: every "," becomes "."; then it
// must be an optional sign, digits with at most one decimal point (at least
// one digit), nothing else (blanks around it are dropped). False when it is
// not such a number.
bool ScalarValue(const std::string& text, std::string& value);

// The text of a plain field (or a list entry's value) as a value: blanks
// around it are dropped; then it must be one expression on one line: no
// ";", no braces, no comment, no control character, and a double quote
// only as one whole string literal ("text", with \" and \\ inside). False
// when it is not such a value.
bool PlainValue(const std::string& text, std::string& value);

// A GCMC variable name: a letter or "_", then letters, digits and "_".
bool IsGcmcName(const std::string& name);
