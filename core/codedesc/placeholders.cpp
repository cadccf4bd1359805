#include "codedesc/placeholders.h"

#include <charconv>
#include <cmath>

#include "cmdparser.h"

namespace {

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string FormatWordValue(double value)
{
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    std::string text(buffer, r.ptr);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && (text.back() == '.' || text.back() == ','))
            text.pop_back();
    }
    return text;
}

std::string FillPlaceholders(const std::string& text, const Interpreter::CmdParser& block)
{
    using namespace Interpreter;
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char letter = ToUpperAscii(text[++i]);
        const int slot = (letter >= 'A' && letter <= 'Z')
                             ? index_param_for_letter(static_cast<char>(letter - 'A' + 'a'))
                             : -1;
        if (slot < 0 || slot == PARAM_AT || !block.given(slot)) {
            out += letter;
        } else if (is_integer_slot(slot)) {
            out += std::to_string(block.ivalue(slot));
        } else {
            out += FormatWordValue(block.value(slot));
        }
    }
    return out;
}
