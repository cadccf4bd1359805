#include "checkoptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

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
    if (errno == ERANGE || !end || *end != '\0')
        return false;
    value = parsed;
    return true;
}

std::string AbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

CheckCommand ParseCheckArguments(int argc, const char* const* argv, CheckOptions& options)
{
    bool options_end = false, file_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool option = !options_end && arg[0] == '-' && arg[1] != '\0';
        const bool has_value = i + 1 < argc;
        if (!option) {
            if (file_given)
                return CheckCommand::Usage;
            options.file = arg;
            file_given = true;
        } else if (strcmp(arg, "--") == 0) {
            options_end = true;
        } else if (strcmp(arg, "--gcmc") == 0 && has_value) {
            options.compiler_given = true;
            options.compiler = argv[++i];
        } else if (strcmp(arg, "--gcmc-timeout") == 0 && has_value) {
            long long seconds = 0;
            if (!ParseCount(argv[++i], seconds) || seconds > INT_MAX) {
                options.problem = std::string(arg) + " wants a number of seconds (0 to " + std::to_string(INT_MAX)
                                  + "), not '" + argv[i] + "'";
                return CheckCommand::Usage;
            }
            options.gcmc_timeout = static_cast<int>(seconds);
        } else if (strcmp(arg, "--trace") == 0) {
            options.trace = true;
        } else if (strcmp(arg, "--stats") == 0) {
            options.stats = true;
        } else if (strcmp(arg, "--classic") == 0) {
            options.interpreter.oword_flow = false;
        } else if (strcmp(arg, "-I") == 0 && has_value) {
            options.interpreter.subroutine_folders.push_back(AbsolutePath(argv[++i]));
        } else if (strncmp(arg, "-I", 2) == 0 && arg[2] != '\0') {
            options.interpreter.subroutine_folders.push_back(AbsolutePath(arg + 2));
        } else if ((strcmp(arg, "--loop-limit") == 0 || strcmp(arg, "--line-limit") == 0) && has_value) {
            const bool loops = strcmp(arg, "--loop-limit") == 0;
            long long& limit = loops ? options.interpreter.loop_limit : options.interpreter.line_limit;
            if (!ParseCount(argv[++i], limit)) {
                options.problem = std::string(arg) +
                                  (loops ? " wants a number of loop iterations" : " wants a number of lines") +
                                  " (0 to " + std::to_string(LLONG_MAX) + "), not '" + argv[i] + "'";
                return CheckCommand::Usage;
            }
        } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            return CheckCommand::Help;
        } else if (strcmp(arg, "--version") == 0) {
            return CheckCommand::Version;
        } else {
            return CheckCommand::Usage;
        }
    }
    return file_given ? CheckCommand::Run : CheckCommand::Usage;
}
