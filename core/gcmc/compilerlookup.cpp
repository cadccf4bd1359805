/*
 * Finds the GCMC compiler in a fixed order: a path the user set is final and is made absolute,
 * else the executable beside the program, else the first PATH folder holding one. A candidate
 * counts only as a regular file the process may execute. When nothing is found, path names the
 * place beside the program, so a message can show where the compiler was looked for.
 */
#include "gcmc/compilerlookup.h"

#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The compiler runs in the source's folder: a relative path is taken from
// the current folder now.
std::string Absolute(const std::string& path)
{
    char cwd[PATH_MAX];
    // An empty path, an absolute one, or a failed getcwd leaves the path as it is.
    if (path.empty() || path[0] == '/' || !::getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

} // namespace

bool IsExecutableFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

CompilerLookup FindGcmcCompiler(const std::string& setting, const std::string& programDir,
                                const std::string& searchPath)
{
    CompilerLookup result;
    // A set path is never replaced by the other places, even when it is not executable.
    if (!setting.empty()) {
        result.fromSetting = true;
        result.path = Absolute(setting);
        result.found = IsExecutableFile(result.path);
        return result;
    }
    const std::string beside = programDir + "/" + kGcmcCompilerName;
    if (IsExecutableFile(beside)) {
        result.found = true;
        result.path = beside;
        return result;
    }
    std::size_t start = 0;
    // The <= also visits an empty last element, e.g. "/usr/bin:" gives "/usr/bin" then "", which
    // is skipped; start then becomes size + 1 and ends the loop.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos)
            end = searchPath.size();
        const std::string dir = searchPath.substr(start, end - start);
        // Only absolute folders: a relative one would depend on the
        // working folder of the moment.
        if (!dir.empty() && dir[0] == '/') {
            const std::string candidate = dir + "/" + kGcmcCompilerName;
            if (IsExecutableFile(candidate)) {
                result.found = true;
                result.path = candidate;
                return result;
            }
        }
        start = end + 1;
    }
    result.path = beside;
    return result;
}
