#include "macros/macrovalue.h"

#include <cctype>

bool ScalarValue(const std::string& text, std::string& value)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string number = text.substr(begin, end - begin);
    for (char& c : number)
        if (c == ',')
            c = '.';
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
