/*
 * Decides whether typed text may become a GCMC value. ScalarValue normalizes and checks a number,
 * PlainValue checks a general expression or one string literal, and IsGcmcName checks an argument
 * name. All work on bytes trimmed by Trimmed, and IsControl counts only bytes below 0x20 and DEL
 * as control characters, so UTF-8 bytes above 0x7f pass.
 */
#include "macros/macrovalue.h"

#include <cctype>

namespace {

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// A whole string literal: quotes at both ends, inside only escaped quotes
// and backslashes, no control character.
bool IsStringLiteral(const std::string& text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (IsControl(text[i]) || text[i] == '"')
            return false;
        if (text[i] == '\\') {
            // A backslash must escape a quote or a backslash and may not take the closing quote:
            // in "a\" (four bytes) the backslash sits at index 2, and 2 + 2 reaches the size, so
            // the literal is refused.
            if (i + 2 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\'))
                return false;
            ++i;
        }
    }
    return true;
}

} // namespace

bool ScalarValue(const std::string& text, std::string& value)
{
    std::string number = Trimmed(text);
    for (char& c : number)
        if (c == ',')
            c = '.';
    // Example: " -1,5 " is trimmed and becomes "-1.5", which passes with its sign kept; "-", "."
    // and "1.2.3" fail.
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '-' || number[i] == '+'))
        ++i;
    int digits = 0, points = 0;
    for (; i < number.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(number[i])))
            ++digits;
        else if (number[i] == '.' && ++points == 1)
            continue;
        else
            return false;
    }
    if (digits == 0)
        return false;
    value = number;
    return true;
}

bool PlainValue(const std::string& text, std::string& value)
{
    const std::string trimmed = Trimmed(text);
    // Once any quote appears the whole value must be one string literal, so "a" + "b" is refused.
    if (trimmed.find('"') != std::string::npos) {
        if (!IsStringLiteral(trimmed))
            return false;
        value = trimmed;
        return true;
    }
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (IsControl(c) || c == ';' || c == '{' || c == '}' || c == '\\')
            return false;
        if (c == '/' && i + 1 < trimmed.size() && (trimmed[i + 1] == '/' || trimmed[i + 1] == '*'))
            return false;
    }
    value = trimmed;
    return true;
}

bool IsGcmcName(const std::string& name)
{
    // A leading digit is refused, while a lone "_" passes as a name.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}
