// Reading a normalised line word by word into a block record.
#include "interpreter/cmdparser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

#include "interpreter/internal/nearinteger.h"
#include "interpreter/machinecodes.h"
#include "interpreter/messages.h"
#include "interpreter/owordline.h"

namespace Interpreter {

namespace {

// Parses one normalised, lower-case G-code line into CmdParser's fields: G codes per modal group,
// M codes in order, word values per slot, the N number and any O-word. parse resets the record and
// calls read_one_word until the line ends; each reader advances pos_ over what it consumed and, on
// failure, records a code and message in error_ through fail. Values go through read_real_value,
// which dispatches to expressions, parameters, unary functions or plain numbers, the last
// converted by convert_decimal in the C locale. Parameter assignments are written to the
// environment as soon as they are read.
bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// vsnprintf writes into a fixed buffer, so a message longer than MESSAGE_BUFFER_SIZE - 1
// characters is cut short.
void record(InterpResult& result, int code, const char* format, va_list args)
{
    char buffer[MESSAGE_BUFFER_SIZE];
    vsnprintf(buffer, sizeof buffer, format, args);
    result.code = code;
    result.message.assign(buffer);
}

// The common short number (digits with at most one point, its digits as a
// whole below 2^53, at most 22 after the point) converted exactly: both the
// digits and the power of ten are exact doubles, so their quotient is the
// correctly rounded value, the one a full conversion gives. False for
// anything else, left to the full conversion.
bool convert_short_decimal(const char* p, const char* end, double& value)
{
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr unsigned long long exact_limit = 1ull << 53;
    unsigned long long digits = 0;
    int decimals = -1;
    bool any_digit = false;
    for (; p != end; ++p) {
        if (is_digit(*p)) {
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
            // Every integer below 2^53 is an exact double, so the digits are kept under that
            // limit.
            if (digits >= exact_limit)
                return false;
            any_digit = true;
            // Digits after the point are counted; 1e22 is the largest power of ten in the table.
            if (decimals >= 0 && ++decimals > 22)
                return false;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (!any_digit)
        return false;
    // 12.5 gives digits 125 and decimals 1, so 125 / 1e1 = 12.5; both 7 and 7. give 7; a lone
    // point has no digit and is refused.
    value = decimals > 0 ? static_cast<double>(digits) / powers[decimals] : static_cast<double>(digits);
    return true;
}

// Converts [begin, end) as a decimal double in the C locale, accepting what a
// classic-locale stream extraction accepts when it must consume the whole text.
bool convert_decimal(const char* begin, const char* end, double& value)
{
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // A second sign, or a sign with nothing after it, is refused.
    if (p == end || *p == '+' || *p == '-')
        return false;
    double v = 0;
    if (convert_short_decimal(p, end, v)) {
        value = negative ? -v : v;
        return true;
    }
    // chars_format::fixed accepts no exponent, so text such as 1e3 stops at the e.
    std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // Rare: let the stream decide exactly as it would.
        std::istringstream in(std::string(begin, end));
        in.imbue(std::locale::classic());
        in >> value;
        return !in.fail() && in.peek() == std::char_traits<char>::eof();
    }
    // Text left unconverted makes the whole text invalid.
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    value = negative ? -v : v;
    return true;
}

} // namespace

// The members start as reset() leaves them, but for the G codes: the words
// are not cleared a second time (a parser is made for every line).
CmdParser::CmdParser(IEnvironment* env) : env_(env)
{
    for (int& g : gcodes)
        g = -1;
}

void CmdParser::reset()
{
    mcodes.clear();
    for (int& g : gcodes)
        g = -1;
    clear_words();
    n = -1;
    oword_name.clear();
    oword_kind = 0;
    line_ = "";
    pos_ = 0;
    error_.clear();
}

void CmdParser::clear_words()
{
    for (Word& w : words)
        w = Word();
}

// Clears words, G codes and M codes but keeps n and the O-word.
void CmdParser::clear_block()
{
    clear_words();
    for (int& g : gcodes)
        g = -1;
    mcodes.clear();
}

bool CmdParser::has_mcode(int m) const
{
    for (int code : mcodes)
        if (code == m)
            return true;
    return false;
}

bool CmdParser::parse(const char* line)
{
    reset();
    line_ = line ? line : "";
    pos_ = line_[0] == '/' ? 1 : 0; // block delete is not honoured
    // A failing word does not stop the reading; the first failure is the one
    // reported, since what follows a broken word is rarely meaningful.
    InterpResult first_error;
    while (peek() != '\0') {
        if (!read_one_word() && first_error.ok())
            first_error = error_;
    }
    if (!first_error.ok()) {
        error_ = std::move(first_error);
        return false;
    }
    // The M-group check runs only when every word was read.
    return check_m_groups();
}

bool CmdParser::check_m_groups()
{
    // One flag per M group up to Coolant: two codes of one group, as M3 with M5, fail, and codes
    // of no group are never counted.
    bool seen[static_cast<int>(MGroup::Coolant) + 1] = {};
    for (int m : mcodes) {
        const MGroup group = m_group(m);
        if (group == MGroup::None)
            continue;
        bool& taken = seen[static_cast<int>(group)];
        if (taken)
            return fail(RESULT_MODAL_CONFLICT, "Conflict M%d modal group", m);
        taken = true;
    }
    return true;
}

bool CmdParser::read_one_word()
{
    for (;;) {
        char c = peek();
        // Whitespace and parenthesised comments are skipped, an unclosed comment running to the
        // end of the line; / or ; ends the reading of the line.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++pos_;
        } else if (c == '(') {
            ++pos_;
            while (peek() != '\0' && peek() != ')')
                ++pos_;
            if (peek() == ')')
                ++pos_;
        } else if (c == '/' || c == ';') {
            pos_ += static_cast<int>(std::strlen(line_ + pos_));
        } else {
            break;
        }
    }

    char c = peek();
    switch (c) {
    case '\0':
        return true;
    case '\n':
    case '%':
        ++pos_;
        return true;
    case '#':
        return read_set_parameter();
    case '$':
        ++pos_;
        return fail(RESULT_NOT_SUPPORTED, "Letter $ - multishpindle not supported");
    case 'g':
        ++pos_;
        return read_g_code();
    case 'm':
        ++pos_;
        return read_m_code();
    case 'n':
        ++pos_;
        return read_n_word();
    case 'o':
        ++pos_;
        return read_o_word();
    default:
        break;
    }
    ++pos_;
    // Any other letter names a word slot; a character with no slot fails.
    int slot = index_param_for_letter(c);
    if (slot < 0) {
        // The whole character, when it is one of several bytes.
        int length = 1;
        // UTF-8 continuation bytes (10xxxxxx) after the lead byte are counted, up to four bytes in
        // all, so the message quotes the whole character, both bytes of é for instance.
        while ((static_cast<unsigned char>(line_[pos_ - 1 + length]) & 0xC0) == 0x80 && length < 4)
            ++length;
        pos_ += length - 1;
        return fail(RESULT_WRONG_LETTER, "Wrong letter: %.*s", length, line_ + pos_ - length);
    }
    return read_slot_word(slot);
}

bool CmdParser::read_slot_word(int slot)
{
    Word& word = words[slot];
    if (is_integer_slot(slot)) {
        int value = 0;
        // The value is read before the duplicate test, so pos_ moves past it even when the word
        // repeats, and the first value stays.
        if (!read_integer_value(value))
            return false;
        if (word.given)
            return fail(RESULT_DUPLICATE_WORD, "Multiply word %c is defened", letter_for_index_param(slot));
        word.ivalue = value;
    } else {
        double value = 0;
        if (!read_real_value(value))
            return false;
        if (word.given)
            return fail(RESULT_DUPLICATE_WORD, "Multiply word %c is defened", letter_for_index_param(slot));
        word.value = value;
    }
    word.given = true;
    return true;
}

bool CmdParser::read_g_code()
{
    double value = 0;
    if (!read_real_value(value))
        return false;
    // G codes are kept at ten times their number, G38.2 as 382. A tenfold value within 0.001 of an
    // integer is rounded to it, so 381.9999 from floating error becomes 382, while G1.25 (12.5)
    // fails.
    const double tenfold = value * 10.0;
    double g = std::floor(tenfold);
    const double fraction = tenfold - g;
    if (fraction > 0.999)
        g = std::ceil(tenfold);
    else if (fraction > 0.001)
        return fail(RESULT_BAD_VALUE, "G code out of range");
    // Anything from G100 upwards is refused.
    if (g >= 1000)
        return fail(RESULT_BAD_VALUE, "G code out of range");
    if (g < 0)
        return fail(RESULT_BAD_VALUE, "Negative G code used");
    const int code = static_cast<int>(g);
    const int group = gcode_group(code);
    if (group < 0)
        return fail(RESULT_BAD_VALUE, "Unknown G code used: G%d", code / 10);
    if (gcodes[group] != -1)
        return fail(RESULT_MODAL_CONFLICT, "Two G codes used from same modal group: G%d and G%d", gcodes[group] / 10,
                    code / 10);
    gcodes[group] = code;
    return true;
}

bool CmdParser::read_m_code()
{
    int value = 0;
    if (!read_integer_value(value))
        return false;
    if (value < 0)
        return fail(RESULT_BAD_VALUE, "Negative M code used");
    if (value >= M_CODE_LIMIT)
        return fail(RESULT_BAD_VALUE, "M code greater than 199: M%d", value);
    // Repeated M codes are all kept; check_m_groups limits them per group.
    mcodes.push_back(value);
    return true;
}

bool CmdParser::read_n_word()
{
    int value = 0;
    // N takes plain digits only, no expression or parameter; a fraction such as N10.5 is read and
    // dropped, keeping 10.
    bool ok = read_plain_integer(value);
    if (ok) {
        n = value;
        if (peek() == '.') {
            ++pos_;
            int discarded = 0;
            ok = read_plain_integer(discarded);
        }
    }
    if (!ok)
        return fail(RESULT_BAD_VALUE, "Wrong N value");
    return true;
}

bool CmdParser::read_o_word()
{
    if (oword_flow_) {
        // The control lines' own reader: the line loop has taken every
        // control line that begins with its O-word.
        OWordLine word;
        if (!read_oword_word(line_, pos_, word))
            return fail_internal(RESULT_BAD_VALUE, "%s", word.error.c_str());
        if (word.kind != OWORD_NONE)
            return fail(RESULT_SEMANTIC, "o%s %s must begin its line", word.name.c_str(), oword_keyword(word.kind));
        // A classic definition (ended by M99) has a number.
        if (word.name[0] == '<')
            return fail(RESULT_SEMANTIC, "Subritine name does not supported");
        oword_kind = OWORD_NONE;
        oword_name = word.name;
        return true;
    }
    // Outside control-line mode only numbered O-words are read.
    if (peek() == '<') {
        ++pos_;
        return fail(RESULT_SEMANTIC, "Subritine name does not supported");
    }
    int number = 0;
    if (!read_integer_value(number))
        return false;
    char text[16];
    // Sixteen characters hold any int in decimal, its sign included.
    std::to_chars_result r = std::to_chars(text, text + sizeof text, number);

    int length = 0;
    // The text after the number sets oword_kind; for the kinds listed below the name is the
    // number's decimal text, so o0100 names 100.
    const int kind = match_oword_keyword(line_ + pos_, length);
    pos_ += length;
    oword_kind = kind;
    if (kind == OWORD_SUB || kind == OWORD_ENDSUB || kind == OWORD_CALL || kind == OWORD_RETURN || kind == OWORD_NONE)
        oword_name.assign(text, r.ptr);
    return true;
}

bool CmdParser::read_parameter_number(int& number)
{
    ++pos_; // the '#'
    if (peek() == '<') {
        ++pos_;
        return fail(RESULT_NOT_SUPPORTED, "Named parameter does not support yet");
    }
    return read_integer_value(number);
}

bool CmdParser::read_set_parameter()
{
    if (peek() != '#')
        return fail_internal(RESULT_INTERNAL, "CmdParser::read_set_parameter can not called here");
    // A named parameter is read by its own routine only when named_ allows it.
    if (named_ && peek(1) == '<')
        return read_set_named_parameter();
    int number = 0;
    if (!read_parameter_number(number))
        return false;
    // The number must lie in PARAMETER_MIN..PARAMETER_MAX and not be read-only, and = must follow
    // it directly.
    if (number < PARAMETER_MIN || number > PARAMETER_MAX)
        return fail(RESULT_SEMANTIC, "Parameter number out of range");
    if (is_read_only_parameter(number))
        return fail(RESULT_SEMANTIC, "Parameter is readonly");
    if (peek() != '=')
        return fail(RESULT_SEMANTIC, "Equal sign missing in parameter setting");
    ++pos_;
    double value = 0;
    if (!read_real_value(value))
        return false;
    if (!env_)
        return fail_internal(RESULT_INTERNAL, "IEnvironment == 0");
    // Stored at once: later words of the same line see the new value.
    env_->set_parameter(number, value);
    return true;
}

bool CmdParser::read_real_value(double& value)
{
    const char c = peek();
    if (c == '\0')
        return fail(RESULT_MISSING_VALUE, "No characters found in reading real value");
    bool ok;
    // A sign before a digit, a point or the end belongs to a number; before anything else, as in
    // -#1 or -[2], it applies to the value read after it.
    if (c == '[') {
        ok = read_real_expression(value);
    } else if (c == '#') {
        ok = read_parameter(value, false);
    } else if (c == '+' || c == '-') {
        const char next = peek(1);
        if (next == '\0' || is_digit(next) || next == '.') {
            ok = read_number(value);
        } else {
            ++pos_;
            ok = read_real_value(value);
            if (ok && c == '-')
                value = -value;
        }
    } else if (c >= 'a' && c <= 'z') {
        // A lower-case letter starts a unary function.
        ok = read_unary(value);
    } else {
        ok = read_number(value);
    }
    if (!ok)
        return false;
    // NaN and infinity, as from an expression or parameter, are refused for every value.
    if (std::isnan(value))
        return fail(RESULT_MISSING_VALUE, "Calculation resulted is 'not a number'");
    if (std::isinf(value))
        return fail(RESULT_MISSING_VALUE, "Calculation resulted is 'infinity'");
    return true;
}

bool CmdParser::read_integer_value(int& value)
{
    double real = 0;
    if (!read_real_value(real))
        return false;
    double whole = 0;
    // near_integer accepts values close to a whole number; fits_int then keeps the conversion in
    // range.
    if (!near_integer(real, whole))
        return fail(RESULT_BAD_VALUE, "Non integer value for integer");
    // Converting a value beyond int would be undefined.
    if (!fits_int(whole))
        return fail(RESULT_BAD_VALUE, "Integer value out of range");
    value = static_cast<int>(whole);
    return true;
}

bool CmdParser::read_plain_integer(int& value)
{
    // Digits past the int limit are still skipped, so pos_ lands after the whole number;
    // 3000000000 fails with pos_ beyond it.
    int p = pos_;
    long long accumulated = 0;
    bool too_big = false;
    while (is_digit(line_[p])) {
        if (!too_big) {
            accumulated = accumulated * 10 + (line_[p] - '0');
            too_big = accumulated > INT_MAX;
        }
        ++p;
    }
    if (p == pos_)
        return fail(RESULT_BAD_VALUE, "Bad format integer");
    pos_ = p;
    if (too_big)
        return fail(RESULT_BAD_VALUE, "Bad format integer");
    value = static_cast<int>(accumulated);
    return true;
}

bool CmdParser::read_number(double& value)
{
    const int start = pos_;
    int end = start;
    // Only signs, digits and points are scanned; convert_decimal decides whether they form one
    // number, so 1.2.3 or +-1 fail.
    while (line_[end] == '+' || line_[end] == '-')
        ++end;
    while (is_digit(line_[end]) || line_[end] == '.')
        ++end;
    pos_ = end;
    if (convert_decimal(line_ + start, line_ + end, value))
        return true;
    char text[MESSAGE_BUFFER_SIZE];
    // The quoted text is cut to fit the message buffer.
    const int length = std::min(end - start, MESSAGE_BUFFER_SIZE - 1);
    std::memcpy(text, line_ + start, static_cast<size_t>(length));
    text[length] = '\0';
    return fail(RESULT_BAD_VALUE, "Bad number format parsing '%s'", text);
}

// fail passes the format through tr, while fail_internal uses it as written; both return false so
// a reader can return the call directly.
bool CmdParser::fail(int code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    record(error_, code, tr(format), args);
    va_end(args);
    return false;
}

bool CmdParser::fail_internal(int code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    record(error_, code, format, args);
    va_end(args);
    return false;
}

} // namespace Interpreter
