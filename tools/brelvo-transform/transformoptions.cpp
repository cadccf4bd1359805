/*
 * Turns brelvo-transform's arguments into a TransformOptions, and that into the one DoMath
 * transformation it names. ParseTransformOptions runs getopt_long over a copied argv and fills the
 * options as each switch arrives. Once every switch is seen, it checks the combinations: exactly
 * one operation, only the modifiers that belong to it, the limits as a pair, and one file.
 * MakeTransformation expects options that parsed successfully. It builds the matching DoMath
 * object, configures it from the same fields, and sets the limits last.
 */
#include "transformoptions.h"

#include <algorithm>
#include <cstring>

#include <getopt.h>

#include "transform/domathexpression.h"
#include "transform/domathmirror.h"
#include "transform/domathrenumber.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/domathunits.h"
#include "transform/numberformat.h"
#include "transform/wordletters.h"

namespace {

// The letters that --words accepts: those of the arithmetic dialog.
constexpr const char* kChoosableLetters = "XYZABCUVWDEFIJKPQRSLHTN";

bool ParseInt(const std::string& text, int& value)
{
    // Only unsigned decimal digits are accepted, at most nine of them, so std::stoi cannot
    // overflow an int (999999999 fits). Signs, spaces and an empty text are refused.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

bool ParseLines(const std::string& text, int& first, int& last)
{
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return false;
    // "12-40" splits at the first dash into 12 and 40. A missing dash, a start of 0, or "5-3"
    // fails.
    return ParseInt(text.substr(0, dash), first) && ParseInt(text.substr(dash + 1), last) && first >= 1 &&
           last >= first;
}

bool ParseLetters(const std::string& text, std::vector<int>& letters)
{
    letters.clear();
    for (char c : text) {
        // Lower-case letters are folded to upper case, so "xyf" chooses the same words as "XYF".
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        // The zero test refuses an embedded NUL, which strchr would otherwise match against the
        // terminator of kChoosableLetters.
        if (upper == 0 || !std::strchr(kChoosableLetters, upper))
            return false;
        // Letters are stored as WordLetters slots. A repeated letter adds nothing, so "XXY" yields
        // two slots.
        const int slot = WordLetters::SlotOf(upper);
        bool known = false;
        for (int l : letters)
            known = known || l == slot;
        if (!known)
            letters.push_back(slot);
    }
    // An empty text yields no slots and fails.
    return !letters.empty();
}

// Numbers separated by commas; count is how many were given.
bool ParseCentre(const std::string& text, double (&centre)[3], int& count)
{
    size_t from = 0;
    for (count = 0; count < 3; ++count) {
        // Each field runs to the next comma or to the end of the text. min turns npos into the
        // text size so the substring length stays in range.
        const size_t comma = std::min(text.find(',', from), text.size());
        if (!ParseDecimal(text.substr(from, comma - from), centre[count]))
            return false;
        from = comma + 1;
        if (comma == text.size())
            return ++count, true;
    }
    // Reached only when a comma still follows the third number, for example "1,2,3,4".
    return false;
}

bool ParseRenumber(const std::string& text, long long& start, long long& step)
{
    const size_t comma = text.find(',');
    int first = 0, second = 0;
    // START may be 0 but STEP must be at least 1. Both are limited to nine digits by ParseInt and
    // then widened to long long.
    if (comma == std::string::npos || !ParseInt(text.substr(0, comma), first) ||
        !ParseInt(text.substr(comma + 1), second) || second < 1)
        return false;
    start = first;
    step = second;
    return true;
}

// Starts the operation kind; false when another was given.
bool StartOperation(TransformOptions& o, TransformOptions::Kind kind, std::string& error)
{
    // Used by mirror, units and renumber, which cannot repeat. --expr and the arithmetic options
    // do their own tests, because several --expr options add up.
    if (o.kind != TransformOptions::NONE) {
        error = "give one operation only";
        return false;
    }
    o.kind = kind;
    return true;
}

} // namespace

namespace {

// The long options' codes, above every character.
enum LongOption {
    // Codes start at 256 so that none can clash with a character that getopt_long returns, such as
    // 'h', 'o', ':' or '?'.
    OPT_LINES = 256,
    OPT_MIN,
    OPT_MAX,
    OPT_WORDS,
    OPT_EXPR,
    OPT_ROTATE,
    OPT_PLANE,
    OPT_CENTRE,
    OPT_MIRROR,
    OPT_UNITS,
    OPT_RENUMBER,
    OPT_NUMBER_ALL,
    OPT_NO_ARC_SCALE,
    OPT_VERSION,
    // ParseTransformOptions stores code - OPT_ADD as the operation, so OPT_ADD..OPT_SET must stay
    // consecutive and in DoMathSimple's order.
    OPT_ADD, // the five arithmetic operations, in DoMathSimple's order
    OPT_SUB,
    OPT_MUL,
    OPT_DIV,
    OPT_SET,
};

// The final all-zero entry ends the table for getopt_long. OptionName's null-name test skips it.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"lines", required_argument, nullptr, OPT_LINES},
    {"min", required_argument, nullptr, OPT_MIN},
    {"max", required_argument, nullptr, OPT_MAX},
    {"words", required_argument, nullptr, OPT_WORDS},
    {"expr", required_argument, nullptr, OPT_EXPR},
    {"rotate", required_argument, nullptr, OPT_ROTATE},
    {"plane", required_argument, nullptr, OPT_PLANE},
    {"centre", required_argument, nullptr, OPT_CENTRE},
    {"mirror", required_argument, nullptr, OPT_MIRROR},
    {"units", required_argument, nullptr, OPT_UNITS},
    {"renumber", required_argument, nullptr, OPT_RENUMBER},
    {"number-all", no_argument, nullptr, OPT_NUMBER_ALL},
    {"no-arc-scale", no_argument, nullptr, OPT_NO_ARC_SCALE},
    {"add", required_argument, nullptr, OPT_ADD},
    {"sub", required_argument, nullptr, OPT_SUB},
    {"mul", required_argument, nullptr, OPT_MUL},
    {"div", required_argument, nullptr, OPT_DIV},
    {"set", required_argument, nullptr, OPT_SET},
    {nullptr, 0, nullptr, 0},
};

// The option as the user writes it, from its code.
std::string OptionName(int code)
{
    // -o has no long form, so it is named before the table is searched. Any other code not in the
    // table, such as an unknown short option, prints as a dash and its character, for example
    // "-q".
    if (code == 'o')
        return "-o";
    for (const option& o : kLongOptions)
        if (o.name && o.val == code)
            return std::string("--") + o.name;
    return "-" + std::string(1, char(code));
}

} // namespace

bool ParseTransformOptions(const std::vector<std::string>& args, TransformOptions& o, std::string& error)
{
    // These presence flags are kept apart from the values because the values have defaults, and
    // the checks after the loop must know what the user actually gave.
    bool hasMin = false, hasMax = false, hasWords = false, hasPlane = false, hasNoArcScale = false;
    bool simpleGiven = false;
    int centreCount = 0;

    // getopt_long over a copy: it reorders the pointers (options first, the
    // file after them), and starts afresh at every call (optind 0).
    std::vector<std::string> copies;
    // Element zero is a program name because getopt_long starts scanning at argv[1]. argv is built
    // only after copies is complete, since it points into those strings' buffers.
    copies.reserve(args.size() + 1);
    copies.push_back("brelvo-transform");
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    // A terminating null is added as in a real argv; argc does not count it.
    argv.push_back(nullptr);
    const int argc = int(argv.size()) - 1;
    optind = 0;
    // getopt prints no messages of its own; every failure is reported through error instead.
    opterr = 0;
    for (;;) {
        // The leading ':' makes a missing value return ':' rather than '?', so the two cases get
        // different messages.
        const int code = getopt_long(argc, argv.data(), ":ho:", kLongOptions, nullptr);
        if (code == -1)
            break;
        if (code == ':') {
            error = OptionName(optopt) + " needs a value";
            return false;
        }
        if (code == '?') {
            // When optopt holds no character, the offending argument's own text is quoted from
            // argv[optind - 1].
            error = "unknown option " + (optopt ? OptionName(optopt) : std::string(argv[optind - 1]));
            return false;
        }
        const std::string arg = OptionName(code);
        // An option without a value leaves optarg null, which becomes an empty value here.
        const std::string value = optarg ? optarg : "";

        if (code == 'h') {
            // --help and --version succeed at once: later arguments and every check after the loop
            // are skipped.
            o.help = true;
            return true;
        } else if (code == OPT_VERSION) {
            o.version = true;
            return true;
        } else if (code == OPT_LINES) {
            if (!ParseLines(value, o.firstLine, o.lastLine)) {
                error = "--lines wants A-B with 1 <= A <= B";
                return false;
            }
        } else if (code == OPT_MIN || code == OPT_MAX) {
            // One branch serves both limits, parsing straight into minValue or maxValue through
            // the reference.
            double& limit = code == OPT_MIN ? o.minValue : o.maxValue;
            if (!ParseDecimal(value, limit)) {
                error = arg + ": not a number: " + value;
                return false;
            }
            (code == OPT_MIN ? hasMin : hasMax) = true;
        } else if (code >= OPT_ADD && code <= OPT_SET) {
            // Any operation already started, arithmetic or not, makes a second one fail.
            if (simpleGiven || (o.kind != TransformOptions::NONE)) {
                error = "give one operation only";
                return false;
            }
            if (!ParseDecimal(value, o.operand)) {
                error = arg + ": not a number: " + value;
                return false;
            }
            simpleGiven = true;
            o.kind = TransformOptions::SIMPLE;
            // The operation is the offset from OPT_ADD: --add 0, --sub 1, --mul 2, --div 3, --set
            // 4.
            o.operation = code - OPT_ADD;
        } else if (code == OPT_WORDS) {
            if (!ParseLetters(value, o.letters)) {
                error = "--words wants letters of " + std::string(kChoosableLetters);
                return false;
            }
            hasWords = true;
        } else if (code == OPT_EXPR) {
            // --expr may repeat, so it is refused only after a different operation. Each
            // occurrence appends one (slot, expression) pair.
            if (o.kind != TransformOptions::NONE && o.kind != TransformOptions::EXPRESSION) {
                error = "give one operation only";
                return false;
            }
            // The second character must be '=', as in "Y=Y*2". "X=" passes here with an empty
            // expression, which main's Compile call then judges.
            const int slot = value.size() >= 2 && value[1] == '=' ? WordLetters::SlotOf(value[0]) : -1;
            if (slot != Interpreter::PARAM_X && slot != Interpreter::PARAM_Y && slot != Interpreter::PARAM_Z) {
                error = "--expr wants L=EXPRESSION with L one of X, Y, Z";
                return false;
            }
            o.kind = TransformOptions::EXPRESSION;
            o.expressions.emplace_back(slot, value.substr(2));
        } else if (code == OPT_ROTATE) {
            if (o.kind != TransformOptions::NONE) {
                error = "give one operation only";
                return false;
            }
            if (!ParseDecimal(value, o.angle)) {
                error = "--rotate: not a number: " + value;
                return false;
            }
            o.kind = TransformOptions::ROTATE;
        } else if (code == OPT_PLANE) {
            // Only all-upper or all-lower spellings are accepted; "Xy" is refused.
            if (value == "XY" || value == "xy")
                o.plane = DoMathRotate::PLANE_XY;
            else if (value == "YZ" || value == "yz")
                o.plane = DoMathRotate::PLANE_YZ;
            else if (value == "XZ" || value == "xz")
                o.plane = DoMathRotate::PLANE_XZ;
            else {
                error = "--plane wants XY, YZ or XZ";
                return false;
            }
            hasPlane = true;
        } else if (code == OPT_CENTRE) {
            // Only the number of values is checked here. Whether two or three suit the operation
            // is decided after the loop, so --centre may come before or after --rotate or
            // --mirror. A later --centre overwrites both the values and the count.
            if (!ParseCentre(value, o.centre, centreCount)) {
                error = "--centre wants X,Y,Z (X,Y with --mirror)";
                return false;
            }
        } else if (code == OPT_MIRROR) {
            if (!StartOperation(o, TransformOptions::MIRROR, error))
                return false;
            if (value == "X" || value == "x")
                o.mirrorAxis = DoMathMirror::MIRROR_X;
            else if (value == "Y" || value == "y")
                o.mirrorAxis = DoMathMirror::MIRROR_Y;
            else {
                error = "--mirror wants X or Y";
                return false;
            }
        } else if (code == OPT_UNITS) {
            if (!StartOperation(o, TransformOptions::UNITS, error))
                return false;
            if (value != "mm" && value != "inch") {
                error = "--units wants mm or inch";
                return false;
            }
            // Any value other than exactly "mm" or "inch" was refused above, so false means
            // millimetres.
            o.toInch = value == "inch";
        } else if (code == OPT_RENUMBER) {
            if (!StartOperation(o, TransformOptions::RENUMBER, error))
                return false;
            if (!ParseRenumber(value, o.start, o.step)) {
                error = "--renumber wants START,STEP with START 0 or more and STEP 1 or more";
                return false;
            }
        } else if (code == OPT_NUMBER_ALL) {
            // Recorded only. Whether it fits the operation is checked after the loop, so its
            // position on the command line does not matter.
            o.numberAll = true;
        } else if (code == OPT_NO_ARC_SCALE) {
            o.scaleArcs = false;
            hasNoArcScale = true;
        } else if (code == 'o') {
            // An empty -o value is refused because an empty output is what makes main write to
            // standard output.
            if (value.empty()) {
                error = "-o needs a file name (without -o the result goes to standard output)";
                return false;
            }
            o.output = value;
        }
    }
    // What is left is the file ("-": standard input).
    for (int i = optind; i < argc; ++i) {
        // getopt_long has permuted the options to the front, so everything from optind on is a
        // non-option; a second one is refused. A lone "-" also lands here.
        if (!o.file.empty()) {
            error = "give one file only";
            return false;
        }
        o.file = argv[i];
    }
    // These checks run after the whole command line is read, so each modifier is judged against
    // the final operation whatever the order.
    if (o.kind == TransformOptions::NONE) {
        error = "give an operation";
        return false;
    }
    // The equality works in both directions: --words without an arithmetic operation fails, and so
    // does an arithmetic operation without --words.
    if ((o.kind == TransformOptions::SIMPLE) != hasWords) {
        error = "--words goes with --add, --sub, --mul, --div or --set";
        return false;
    }
    if (hasPlane && o.kind != TransformOptions::ROTATE) {
        error = "--plane goes with --rotate";
        return false;
    }
    // --rotate with --centre 1,2 fails because it needs three values, and --mirror with --centre
    // 1,2,3 fails because it needs two. Without --centre the centre keeps whatever
    // TransformOptions holds.
    if (centreCount > 0 && !(o.kind == TransformOptions::ROTATE && centreCount == 3) &&
        !(o.kind == TransformOptions::MIRROR && centreCount == 2)) {
        error = "--centre goes with --rotate (X,Y,Z) or --mirror (X,Y)";
        return false;
    }
    if (hasNoArcScale && !(o.kind == TransformOptions::SIMPLE &&
                           (o.operation == DoMathSimple::OP_MULTIPLY || o.operation == DoMathSimple::OP_DIVIDE))) {
        error = "--no-arc-scale goes with --mul or --div";
        return false;
    }
    if (o.numberAll && o.kind != TransformOptions::RENUMBER) {
        error = "--number-all goes with --renumber";
        return false;
    }
    // Only hasMin is tested because of the pair check below. With --max alone this check passes,
    // and the pair check then refuses it.
    if (hasMin && (o.kind == TransformOptions::MIRROR || o.kind == TransformOptions::UNITS ||
                   o.kind == TransformOptions::RENUMBER)) {
        error = "--min and --max do not go with --mirror, --units or --renumber";
        return false;
    }
    if (hasMin != hasMax) {
        error = "give --min and --max together";
        return false;
    }
    // Equal limits are accepted; only a minimum above the maximum fails.
    if (hasMin && o.minValue > o.maxValue) {
        error = "--min must not be above --max";
        return false;
    }
    o.hasLimits = hasMin;
    // The file is checked last, so when a command line breaks several rules, the earliest check
    // above is the one reported.
    if (o.file.empty()) {
        error = "give a file";
        return false;
    }
    return true;
}

std::unique_ptr<DoMathBase> MakeTransformation(const TransformOptions& o)
{
    // Stays null for NONE, which options that parsed successfully never have.
    std::unique_ptr<DoMathBase> math;
    switch (o.kind) {
    case TransformOptions::SIMPLE: {
        auto simple = std::make_unique<DoMathSimple>();
        simple->SetLetters(o.letters);
        simple->SetOperation(o.operation);
        simple->SetOperand(o.operand);
        simple->SetScalingArcs(o.scaleArcs);
        math = std::move(simple);
        break;
    }
    case TransformOptions::EXPRESSION: {
        auto expression = std::make_unique<DoMathExpression>();
        for (const auto& e : o.expressions)
            expression->SetExpression(e.first, e.second);
        math = std::move(expression);
        break;
    }
    case TransformOptions::ROTATE: {
        auto rotate = std::make_unique<DoMathRotate>();
        rotate->SetAngle(o.angle);
        rotate->SetPlane(o.plane);
        // All three centre values are used. The mirror case below uses only one of them.
        rotate->SetCentre({o.centre[0], o.centre[1], o.centre[2]});
        math = std::move(rotate);
        break;
    }
    case TransformOptions::MIRROR: {
        auto mirror = std::make_unique<DoMathMirror>();
        mirror->SetAxis(o.mirrorAxis);
        // Mirroring uses a single coordinate: the centre's Y for MIRROR_Y and its X otherwise. For
        // example, --mirror Y --centre 3,4 mirrors about 4.
        mirror->SetCentre(o.centre[o.mirrorAxis == DoMathMirror::MIRROR_Y ? 1 : 0]);
        math = std::move(mirror);
        break;
    }
    case TransformOptions::UNITS: {
        auto units = std::make_unique<DoMathUnits>();
        units->SetToInch(o.toInch);
        math = std::move(units);
        break;
    }
    case TransformOptions::RENUMBER: {
        auto renumber = std::make_unique<DoMathRenumber>();
        renumber->SetNumbers(o.start, o.step);
        renumber->SetNumberingAll(o.numberAll);
        math = std::move(renumber);
        break;
    }
    case TransformOptions::NONE:
        break;
    }
    // Limits are applied after the operation's own setup, and only when both were given. Parsing
    // already refused limits with mirror, units and renumber.
    if (math && o.hasLimits)
        math->SetLimits(o.minValue, o.maxValue);
    return math;
}
