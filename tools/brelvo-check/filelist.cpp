/*
 * Lists program files: IsFolder tests a path without throwing, and ProgramsInFolder walks a folder
 * recursively, keeps the regular files whose extension names a program, and appends them in sorted
 * order.
 */
#include "filelist.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsProgramName(const std::string& name, bool with_gcmc)
{
    const size_t dot = name.rfind('.');
    // A name with no dot, or one whose only dot comes first such as ".nc", has no extension here.
    if (dot == std::string::npos || dot == 0)
        return false;
    const char* extension = name.c_str() + dot;
    for (const char* known : {".ngc", ".nc", ".cnc", ".tap"})
        if (strcasecmp(extension, known) == 0)
            return true;
    return with_gcmc && strcasecmp(extension, ".gcmc") == 0;
}

} // namespace

bool IsFolder(const std::string& path)
{
    std::error_code error;
    // The error_code overload turns an unreadable or missing path into false instead of an
    // exception.
    return fs::is_directory(path, error);
}

bool ProgramsInFolder(const std::string& folder, bool with_gcmc, std::vector<std::string>& programs)
{
    std::error_code error;
    // Folders that deny permission are skipped rather than ending the walk.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error)
        return false;
    std::vector<std::string> found;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            return false;
        // Links to files count, links to folders are not followed (no loops).
        if (it->is_regular_file(error) && IsProgramName(it->path().filename().string(), with_gcmc))
            found.push_back(it->path().string());
    }
    // Sorting makes the order independent of the file system's listing; what programs already held
    // stays in front.
    std::sort(found.begin(), found.end());
    programs.insert(programs.end(), found.begin(), found.end());
    return true;
}
