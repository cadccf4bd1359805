/*
 * Checks ranges of numeric macro arguments: RangeProblem judges a range written in a macro file,
 * and CheckScalarArgument judges a typed value against it. Both read bounds through NumberOf,
 * which accepts only what ScalarValue accepts, and compare with BelowMin and AboveMax, which
 * honour the open flags.
 */
#include "macros/macrorange.h"

#include <charconv>
#include <cmath>

#include <wx/translation.h>

#include "macros/macrovalue.h"

namespace {

// A plain decimal number (ScalarValue) as a double.
bool NumberOf(const std::string& text, double& number)
{
    std::string value;
    if (!ScalarValue(text, value))
        return false;
    const char* begin = value.data();
    // std::from_chars does not accept a leading '+', so it is skipped; the parse must use all the
    // remaining text and give a finite number, so a digit string too long for a double fails.
    if (*begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, value.data() + value.size(), number);
    return result.ec == std::errc() && result.ptr == value.data() + value.size() && std::isfinite(number);
}

bool BelowMin(const MacroRange& range, double number, double min)
{
    // An open minimum excludes the bound itself: with min 2, the number 2 is below an open minimum
    // but not below a closed one.
    return range.minOpen ? number <= min : number < min;
}

bool AboveMax(const MacroRange& range, double number, double max)
{
    return range.maxOpen ? number >= max : number > max;
}

wxString Name(const MacroArgument& argument)
{
    return argument.name.empty() ? wxString::FromUTF8(argument.ref) : argument.name;
}

} // namespace

wxString RangeProblem(const MacroRange& range)
{
    double min = 0.0, max = 0.0;
    if (range.malformed || (!range.min.empty() && !NumberOf(range.min, min)) ||
        (!range.max.empty() && !NumberOf(range.max, max)) || (range.minOpen && range.min.empty()) ||
        (range.maxOpen && range.max.empty()))
        return _("a bound is no number");
    // Equal bounds leave one value when both are closed, none when either is open.
    if (!range.min.empty() && !range.max.empty() && (min > max || (min == max && (range.minOpen || range.maxOpen))))
        return _("the minimum is not below the maximum");
    // Only with both bounds set: the smallest whole number inside the minimum is compared with the
    // maximum. With min 2.5 and max 2.9, both closed, floor gives 2, which is below 2.5, so 3,
    // which is above 2.9, and the range is refused.
    if (range.integer && !range.min.empty() && !range.max.empty()) {
        double whole = std::floor(min);
        if (BelowMin(range, whole, min))
            whole += 1.0;
        if (BelowMin(range, whole, min))
            whole += 1.0;
        if (AboveMax(range, whole, max))
            return _("no whole number lies in the range");
    }
    return wxString();
}

wxString CheckScalarArgument(const MacroArgument& argument, const std::string& text, std::string& value)
{
    double number = 0.0;
    if (!ScalarValue(text, value) || !NumberOf(value, number))
        return wxString::Format(_("\"%s\" must be a number."), Name(argument));
    const MacroRange& range = argument.range;
    // The whole-number test comes before the range test, so value is rewritten even when the range
    // then refuses it.
    if (range.integer) {
        if (number != std::floor(number))
            return wxString::Format(_("\"%s\" must be a whole number."), Name(argument));
        // "4.0" and "+4" as "4": GCMC keeps integers and floats apart.
        const std::size_t point = value.find('.');
        if (point != std::string::npos)
            value.erase(point);
        if (!value.empty() && value[0] == '+')
            value.erase(0, 1);
        // Examples: "+4.0" loses ".0" and then "+", giving "4"; "-.0" becomes "-", then "-0", then
        // "0".
        if (value.empty() || value == "-")
            value += '0';
        if (value == "-0")
            value = "0";
    }
    double bound = 0.0;
    // A bound that does not read as a number is not applied here rather than reported.
    if (!range.min.empty() && NumberOf(range.min, bound) && BelowMin(range, number, bound))
        return wxString::Format(range.minOpen ? _("\"%s\" must be greater than %s.") : _("\"%s\" must be at least %s."),
                                Name(argument), wxString::FromUTF8(range.min));
    if (!range.max.empty() && NumberOf(range.max, bound) && AboveMax(range, number, bound))
        return wxString::Format(range.maxOpen ? _("\"%s\" must be less than %s.") : _("\"%s\" must be at most %s."),
                                Name(argument), wxString::FromUTF8(range.max));
    return wxString();
}
