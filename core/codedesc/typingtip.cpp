/*
 * Builds the tip shown while typing. GCodeTypingTip walks back from the caret over blanks, a
 * number and its letter, turns G or M with the number into a template key, and renders that
 * template with its placeholders shown as letters. GcmcTypingTip takes the identifier before a
 * final "(" and looks it up by name. Both return an empty string as soon as any check fails.
 */
#include "codedesc/typingtip.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the end of the text is inside a comment: after ";" or "//", or
// after a "(" that no ")" closes.
bool EndsInComment(const std::string& text)
{
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (open) {
            // Inside "(...)" only ")" matters, so a ";" or "//" there does not end the scan.
            open = c != ')';
        } else if (c == '(') {
            open = true;
        } else if (c == ';' || (c == '/' && i + 1 < text.size() && text[i + 1] == '/')) {
            return true;
        }
    }
    // True when a "(" is still open at the end.
    return open;
}

// The description's text for a tip: "|" starts a line, "X=%x" reads
// "X=…", another placeholder its letter. False when it has no placeholder.
bool TipText(const std::string& templ, std::string& out)
{
    bool words = false;
    for (size_t i = 0; i < templ.size(); ++i) {
        const char c = templ[i];
        if (c == '|') {
            out += '\n';
        } else if (c == '%' && i + 1 < templ.size()) {
            const char letter = char(std::toupper(static_cast<unsigned char>(templ[++i])));
            // A placeholder counts as named when the two characters before it are its own letter
            // and "=": "Q=%q" already has "Q=", so only the ellipsis follows.
            const bool named = out.size() >= 2 && out.back() == '=' && out[out.size() - 2] == letter;
            // A "%" before a non-letter, as in "%%", does not count as a word. A template with
            // only such placeholders gives no tip.
            words = words || std::isalpha(static_cast<unsigned char>(letter));
            out += named ? std::string("\xE2\x80\xA6") : std::string(1, letter);
        } else {
            out += c;
        }
    }
    return words;
}

} // namespace

std::string GCodeTypingTip(const std::map<int, std::string>& templates, const std::string& textBeforeCaret)
{
    size_t end = textBeforeCaret.size();
    // The tip only appears right after a blank, so "G83 " gets one but "G83" does not.
    if (end == 0 || !IsBlank(textBeforeCaret[end - 1]))
        return std::string();
    while (end > 0 && IsBlank(textBeforeCaret[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && (IsDigit(textBeforeCaret[start - 1]) || textBeforeCaret[start - 1] == '.'))
        --start;
    // An empty run means no number before the blanks; start == 0 means no letter precedes it ("83
    // ").
    if (start == end || start == 0)
        return std::string();
    const char letter = char(std::toupper(static_cast<unsigned char>(textBeforeCaret[start - 1])));
    // The comment check sees the text through the number, so "(drill G83 " counts as inside a
    // comment.
    if ((letter != 'G' && letter != 'M') || EndsInComment(textBeforeCaret.substr(0, end)))
        return std::string();
    // A letter that ends a longer name ("msg") is no code.
    if (start >= 2 && std::isalpha(static_cast<unsigned char>(textBeforeCaret[start - 2])))
        return std::string();
    const std::string number = textBeforeCaret.substr(start, end - start);
    char* stop = nullptr;
    const double value = std::strtod(number.c_str(), &stop);
    // strtod must use up the whole run: "1.2.3" stops early and is rejected, as is any value above
    // 10000.
    if (stop != number.c_str() + number.size() || value > 10000)
        return std::string();
    int key = 0;
    std::string name(1, letter);
    if (letter == 'G') {
        // G keys are the code times ten, rounded: G83 gives 830 and "G83", G64.1 gives 641 and
        // "G64.1".
        key = int(std::lround(value * 10));
        name += std::to_string(key / 10);
        if (key % 10 != 0)
            name += "." + std::to_string(key % 10);
    } else {
        if (number.find('.') != std::string::npos)
            return std::string();
        // M codes take keys from 1000 up, so M6 looks up 1006. An M code with a point was rejected
        // above.
        key = 1000 + int(value);
        name += std::to_string(int(value));
    }
    const auto found = templates.find(key);
    std::string text;
    if (found == templates.end() || !TipText(found->second, text))
        return std::string();
    return name + ": " + text;
}

std::string GcmcTypingTip(const std::map<std::string, std::string>& descriptions, const std::string& textBeforeCaret)
{
    if (textBeforeCaret.empty() || textBeforeCaret.back() != '(')
        return std::string();
    // The scan starts before the "(" and skips blanks, so "arc_cw (" finds the name as well.
    size_t end = textBeforeCaret.size() - 1;
    while (end > 0 && IsBlank(textBeforeCaret[end - 1]))
        --end;
    size_t start = end;
    const auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (start > 0 && isNameChar(textBeforeCaret[start - 1]))
        --start;
    // A run that starts with a digit, as in "2(", is a number, not a name.
    if (start == end || IsDigit(textBeforeCaret[start]))
        return std::string();
    const std::string name = textBeforeCaret.substr(start, end - start);
    const auto found = descriptions.find(name);
    return found == descriptions.end() ? std::string() : name + ": " + found->second;
}
