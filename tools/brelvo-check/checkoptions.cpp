/*
 * Turns brelvo-check's command line into CheckOptions and a CheckCommand. ParseCheckArguments
 * walks the arguments with getopt_long, stores each value either in options.interpreter or in the
 * top-level fields, and marks in options.given which settings the user actually named. A bad value
 * stops the scan through Refuse, which leaves the message in options.problem and asks for usage.
 * ApplyGivenSettings later copies only those marked settings over interpreter options taken from
 * elsewhere, so settings not named keep the values they had there. ParseCount and ParseLength are
 * the strict number readers behind the numeric options.
 */
#include "checkoptions.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <unistd.h>

using Interpreter::CheckLevel;
using Interpreter::InterpreterOptions;
using Interpreter::SafetyOptions;

namespace {

// Upper bound accepted by -j and --jobs.
constexpr int MAX_JOBS = 256;

// Codes start at 256, above every single-byte character, so long-only options can never be
// mistaken for a short option letter.
enum LongOnly {
    OPT_GCMC = 256,
    OPT_GCMC_TIMEOUT,
    OPT_TRACE,
    OPT_STATS,
    OPT_CLASSIC,
    OPT_LOOP_LIMIT,
    OPT_LINE_LIMIT,
    OPT_VERSION,
    OPT_FORMAT,
    OPT_SAFE_HEIGHT,
    OPT_TRAVEL,
    OPT_SAFETY,
    OPT_NO_PREFERENCES,
};

// --jobs and --help return the same codes as -j and -h, so each pair shares one case below; the
// all-null entry ends the table for getopt_long.
const option LONG_OPTIONS[] = {
    {"gcmc", required_argument, nullptr, OPT_GCMC},
    {"gcmc-timeout", required_argument, nullptr, OPT_GCMC_TIMEOUT},
    {"trace", no_argument, nullptr, OPT_TRACE},
    {"stats", no_argument, nullptr, OPT_STATS},
    {"classic", no_argument, nullptr, OPT_CLASSIC},
    {"loop-limit", required_argument, nullptr, OPT_LOOP_LIMIT},
    {"line-limit", required_argument, nullptr, OPT_LINE_LIMIT},
    {"format", required_argument, nullptr, OPT_FORMAT},
    {"jobs", required_argument, nullptr, 'j'},
    {"safe-height", required_argument, nullptr, OPT_SAFE_HEIGHT},
    {"travel", required_argument, nullptr, OPT_TRAVEL},
    {"safety", required_argument, nullptr, OPT_SAFETY},
    {"no-preferences", no_argument, nullptr, OPT_NO_PREFERENCES},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OPT_VERSION},
    {nullptr, 0, nullptr, 0},
};

// Only the exact lowercase words off, warning and error are accepted; on failure level is left
// untouched.
bool ParseLevel(const std::string& text, CheckLevel& level)
{
    if (text == "off")
        level = CheckLevel::Off;
    else if (text == "warning")
        level = CheckLevel::Warning;
    else if (text == "error")
        level = CheckLevel::Error;
    else
        return false;
    return true;
}

// RULE=LEVEL, RULE one of rapid, spindle, travel, end, all.
bool ParseSafety(const std::string& text, CheckOptions& options)
{
    // The level is checked before the rule, so "spindle=loud" and "spindle" without "=" both fail
    // without touching options.
    const size_t equals = text.find('=');
    CheckLevel level;
    if (equals == std::string::npos || !ParseLevel(text.substr(equals + 1), level))
        return false;
    const std::string rule = text.substr(0, equals);
    SafetyOptions& safety = options.interpreter.safety;
    GivenSettings& given = options.given;
    const bool all = rule == "all";
    // Rule names must match exactly; "all" sets the four rules to the same level, for example
    // "all=error".
    if (!all && rule != "rapid" && rule != "spindle" && rule != "travel" && rule != "end")
        return false;
    if (all || rule == "rapid")
        safety.rapid_below_safe_height = level, given.rapid = true;
    if (all || rule == "spindle")
        safety.spindle = level, given.spindle = true;
    if (all || rule == "travel")
        safety.travel = level, given.travel = true;
    if (all || rule == "end")
        safety.program_end = level, given.program_end = true;
    return true;
}

// AXIS=MIN:MAX; an empty side has no limit.
bool ParseTravel(const std::string& text, CheckOptions& options)
{
    // An axis letter's offset in this string is the axis index: X 0, Y 1, Z 2.
    static const char AXES[] = "XYZ";
    const size_t colon = text.find(':');
    // Needs at least the letter, "=" and ":", with "=" right after the letter; for "z=-50:10" the
    // colon is at index 5.
    if (text.size() < 3 || text[1] != '=' || colon == std::string::npos)
        return false;
    const char* axis_letter = strchr(AXES, toupper(static_cast<unsigned char>(text[0])));
    // strchr also finds the string's own terminator, so a match on it is rejected.
    if (!axis_letter || *axis_letter == '\0')
        return false;
    const int axis = static_cast<int>(axis_letter - AXES);
    // For "z=-50:10" low is "-50" and high is "10"; "X=:100" leaves low empty.
    const std::string low = text.substr(2, colon - 2), high = text.substr(colon + 1);
    std::optional<double> limits[2];
    for (int side = 0; side < 2; ++side) {
        const std::string& part = side ? high : low;
        double value = 0;
        if (part.empty())
            continue;
        if (!ParseLength(part.c_str(), value))
            return false;
        limits[side] = value;
    }
    // MIN must be strictly below MAX, so "X=5:5" is refused.
    if (limits[0] && limits[1] && *limits[0] >= *limits[1])
        return false;
    options.interpreter.safety.travel_min[axis] = limits[0];
    options.interpreter.safety.travel_max[axis] = limits[1];
    // Both sides are marked as given even when one is empty, so "X=:100" also clears any X minimum
    // set elsewhere.
    options.given.travel_min[axis] = options.given.travel_max[axis] = true;
    return true;
}

// Records the message for the caller and stops the scan with a usage result.
CheckCommand Refuse(CheckOptions& options, const std::string& problem)
{
    options.problem = problem;
    return CheckCommand::Usage;
}

} // namespace

// Accepts only plain decimal digits, so signs, spaces and an empty string are refused before
// strtoll runs.
bool ParseCount(const char* text, long long& value)
{
    if (!text || *text == '\0')
        return false;
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = strtoll(text, &end, 10);
    // ERANGE catches values past LLONG_MAX such as "9223372036854775808"; on any failure value
    // keeps its old content.
    if (errno == ERANGE || !end || *end != '\0')
        return false;
    value = parsed;
    return true;
}

// Accepts a fixed-notation number with an optional leading plus, finite and at most 1e9 in
// magnitude; "1e3" is refused as from_chars is held to fixed format.
bool ParseLength(const char* text, double& value)
{
    if (!text || *text == '\0')
        return false;
    const char* end = text + strlen(text);
    // from_chars takes no plus sign; a length may have one.
    const char* start = *text == '+' && text[1] != '-' ? text + 1 : text;
    double parsed = 0;
    const std::from_chars_result r = std::from_chars(start, end, parsed, std::chars_format::fixed);
    // Text left over after the number, such as "5mm", fails the r.ptr check.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(parsed) || std::fabs(parsed) > 1e9)
        return false;
    value = parsed;
    return true;
}

std::string AbsolutePath(const std::string& path)
{
    // An absolute path comes back unchanged, and so does any path when the working directory
    // cannot be read.
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

CheckCommand ParseCheckArguments(int argc, const char* const* argv, CheckOptions& options)
{
    // getopt_long reorders the array it is given: it gets a copy.
    std::vector<char*> args;
    // argv is const, but getopt_long takes char* and permutes the pointers in the copy only.
    for (int i = 0; i < argc; ++i)
        args.push_back(const_cast<char*>(argv[i]));
    // A null pointer ends the copy as it ends argv.
    args.push_back(nullptr);
    // With glibc, zero forces getopt to reinitialise, which lets the parser run more than once in
    // one process.
    optind = 0; // a fresh scan, whatever scanned before
    opterr = 0; // the problems are said below
    for (;;) {
        int index = -1;
        // The leading ":" makes getopt_long return ':' for a missing value instead of '?', so the
        // two problems get different messages.
        const int c = getopt_long(argc, args.data(), ":hI:j:", LONG_OPTIONS, &index);
        if (c == -1)
            break;
        // Options without a value leave optarg null; value is then empty.
        const std::string value = optarg ? optarg : "";
        // A long option names itself with "--"; otherwise optopt names the offending short option
        // after an error, and c names a valid one.
        const std::string name = index >= 0 ? std::string("--") + LONG_OPTIONS[index].name
                                            : std::string("-") + static_cast<char>(optopt ? optopt : c);
        switch (c) {
        case 'h':
            return CheckCommand::Help;
        case OPT_VERSION:
            return CheckCommand::Version;
        case OPT_GCMC:
            options.compiler_given = true;
            options.compiler = value;
            break;
        case OPT_GCMC_TIMEOUT: {
            long long seconds = 0;
            // 0 is accepted; INT_MAX is the upper bound because the timeout is stored as an int.
            if (!ParseCount(optarg, seconds) || seconds > INT_MAX)
                return Refuse(options, name + " wants a number of seconds (0 to " + std::to_string(INT_MAX) +
                                           "), not '" + value + "'");
            options.gcmc_timeout = static_cast<int>(seconds);
            break;
        }
        case OPT_TRACE:
            options.trace = true;
            break;
        case OPT_STATS:
            options.stats = true;
            break;
        case OPT_CLASSIC:
            options.interpreter.oword_flow = false;
            options.given.classic = true;
            break;
        case 'I':
            options.interpreter.subroutine_folders.push_back(AbsolutePath(value));
            break;
        case OPT_LOOP_LIMIT:
        case OPT_LINE_LIMIT: {
            const bool loops = c == OPT_LOOP_LIMIT;
            // Both limits share one parser; limit refers to whichever field is being set, so a
            // successful parse writes it in place.
            long long& limit = loops ? options.interpreter.loop_limit : options.interpreter.line_limit;
            if (!ParseCount(optarg, limit))
                return Refuse(options, name +
                                           (loops ? " wants a number of loop iterations" : " wants a number of lines") +
                                           " (0 to " + std::to_string(LLONG_MAX) + "), not '" + value + "'");
            (loops ? options.given.loop_limit : options.given.line_limit) = true;
            break;
        }
        case OPT_FORMAT:
            if (value == "text")
                options.format = OutputFormat::Text;
            else if (value == "gcc")
                options.format = OutputFormat::Gcc;
            else if (value == "json")
                options.format = OutputFormat::Json;
            else
                return Refuse(options, "--format wants text, gcc or json, not '" + value + "'");
            break;
        case 'j': {
            long long jobs = 0;
            // ParseCount rules out negatives, and the range check keeps the count between 1 and
            // MAX_JOBS.
            if (!ParseCount(optarg, jobs) || jobs < 1 || jobs > MAX_JOBS)
                return Refuse(options, name + " wants a number of jobs (1 to " + std::to_string(MAX_JOBS) + "), not '" +
                                           value + "'");
            options.jobs = static_cast<int>(jobs);
            break;
        }
        case OPT_SAFE_HEIGHT:
            // ParseLength writes safe_height only on success.
            if (!ParseLength(optarg, options.interpreter.safety.safe_height))
                return Refuse(options, "--safe-height wants a Z in millimetres, not '" + value + "'");
            options.given.safe_height = true;
            break;
        case OPT_TRAVEL:
            // ParseTravel and ParseSafety set both the values and their given flags.
            if (!ParseTravel(value, options))
                return Refuse(options, "--travel wants AXIS=MIN:MAX (X, Y or Z; millimetres, MIN below MAX, "
                                       "an empty side for no limit), not '" +
                                           value + "'");
            break;
        case OPT_SAFETY:
            if (!ParseSafety(value, options))
                return Refuse(options, "--safety wants RULE=LEVEL (rapid, spindle, travel, end or all; off, "
                                       "warning or error), not '" +
                                           value + "'");
            break;
        case OPT_NO_PREFERENCES:
            options.preferences = false;
            break;
        case ':':
            return Refuse(options, name + " wants a value");
        default:
            // Names the argument at optind - 1 in the permuted copy.
            return Refuse(options, "unknown option '" + std::string(args[optind - 1] ? args[optind - 1] : "") + "'");
        }
    }
    // The file names are read from args, not argv, because getopt_long has moved every non-option
    // to the end of the copy.
    for (int i = optind; i < argc; ++i)
        options.files.push_back(args[i]);
    // No file and no error: the caller shows usage, with options.problem left empty.
    if (options.files.empty())
        return CheckCommand::Usage;
    // Checked after the scan, as --trace and --format may come in either order.
    if (options.trace && options.format != OutputFormat::Text)
        return Refuse(options, "--trace prints text only");
    return CheckCommand::Run;
}

// Copies only the settings marked in command_line.given into options, which keeps everything else
// it already holds.
void ApplyGivenSettings(const CheckOptions& command_line, InterpreterOptions& options)
{
    const InterpreterOptions& from = command_line.interpreter;
    const GivenSettings& given = command_line.given;
    // Each flag guards exactly one field, so a value parsed but not marked is never copied.
    if (given.classic)
        options.oword_flow = from.oword_flow;
    if (given.loop_limit)
        options.loop_limit = from.loop_limit;
    if (given.line_limit)
        options.line_limit = from.line_limit;
    // The folders of -I are searched before those of the preferences.
    options.subroutine_folders.insert(options.subroutine_folders.begin(), from.subroutine_folders.begin(),
                                      from.subroutine_folders.end());
    // An empty side of --travel was stored as no limit and marked as given, so the loop below
    // removes that limit from options too.
    SafetyOptions& safety = options.safety;
    if (given.safe_height)
        safety.safe_height = from.safety.safe_height;
    if (given.rapid)
        safety.rapid_below_safe_height = from.safety.rapid_below_safe_height;
    if (given.spindle)
        safety.spindle = from.safety.spindle;
    if (given.travel)
        safety.travel = from.safety.travel;
    if (given.program_end)
        safety.program_end = from.safety.program_end;
    for (int axis = 0; axis < 3; ++axis) {
        if (given.travel_min[axis])
            safety.travel_min[axis] = from.safety.travel_min[axis];
        if (given.travel_max[axis])
            safety.travel_max[axis] = from.safety.travel_max[axis];
    }
}
