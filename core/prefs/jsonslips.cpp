/*
 * Makes hand-edited JSON acceptable to a strict parser by turning trailing commas into spaces in
 * place. BlankTrailingCommas walks the text once, stepping over strings and comments, and calls
 * SkipSpaceAndComments to look past each comma for the next meaningful character.
 */
#include "prefs/jsonslips.h"

namespace {

// The index after the white space and comments starting at i.
std::string::size_type SkipSpaceAndComments(const std::string& text, std::string::size_type i)
{
    // Stops at the first character that is neither white space nor the start of a comment. An
    // unclosed block comment takes the rest of the text, so the result is then text.size().
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            const auto end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else {
            break;
        }
    }
    return i;
}

} // namespace

void BlankTrailingCommas(std::string& text)
{
    std::string::size_type i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // A string, with its escapes; an unclosed one runs to the end.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            i = SkipSpaceAndComments(text, i);
        } else if (c == ',') {
            const auto next = SkipSpaceAndComments(text, i + 1);
            if (next < text.size() && (text[next] == '}' || text[next] == ']'))
                text[i] = ' ';
            ++i;
        } else {
            ++i;
        }
    }
}
