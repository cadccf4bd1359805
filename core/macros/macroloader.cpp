/*
 * Finds the macro files of a folder and reads each into one list of macros, gathering every
 * problem instead of stopping at the first. ListMacroFiles gives the sorted regular ".xml" files,
 * ReadWholeFile fetches their bytes with a size cap, and ParseMacrosText turns them into macros
 * and notes on left-out ones. LoadMacros puts the file path before each note and joins them into
 * one failure text, one problem per line.
 */
#include "macros/macroloader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <dirent.h>
#include <sys/stat.h>

#include <wx/translation.h>

#include "macros/macrofile.h"

namespace {

bool EndsWithXml(const std::string& name)
{
    // The name must be longer than ".xml", so a file named just ".xml" is skipped; the match is
    // case-sensitive.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
}

// The whole file, or its first bytes past the size a macro file may have;
// false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    std::size_t n;
    // Stops once the bytes pass kMaxMacroFileBytes, keeping at most one 64 KiB chunk beyond it, so
    // ParseMacrosText still refuses the file as too large; a file of exactly the limit reads one
    // more, empty chunk and passes.
    while (bytes.size() <= kMaxMacroFileBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    // Stopping early at the limit is no error; only a read error of the stream fails.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

} // namespace

bool ListMacroFiles(const wxString& folder, std::vector<wxString>& files)
{
    const std::string dirPath = folder.utf8_string();
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir)
        return false;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!EndsWithXml(name))
            continue;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed while directories are
        // not.
        if (::stat((dirPath + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    // files is replaced only once the folder has been read; on failure it stays as it was.
    files.clear();
    for (const std::string& name : names)
        files.push_back(wxString::FromUTF8(dirPath + "/" + name));
    return true;
}

MacroLoadResult LoadMacros(const wxString& folder, const wxString& language, std::vector<Macro>& macros)
{
    macros.clear();
    MacroLoadResult result;
    std::vector<wxString> files;
    if (!ListMacroFiles(folder, files)) {
        result.ok = false;
        // errno still holds the opendir failure, since ListMacroFiles returns right after it.
        result.failure = wxString::Format(wxGetTranslation("Can not read the macros folder %s: %s"), folder,
                                          wxString::FromUTF8(std::strerror(errno)));
        return result;
    }
    std::vector<wxString> problems;
    for (const wxString& file : files) {
        std::vector<wxString> skipped;
        wxString failure;
        try {
            std::string bytes;
            if (!ReadWholeFile(file.utf8_string(), bytes))
                throw MacroFileError((wxGetTranslation("Can not open file: ") + file).utf8_string());
            // The throws in ParseMacrosText all come before any macro is appended, so such a file
            // adds none while the macros of earlier files stay.
            ParseMacrosText(std::move(bytes), language, macros, &skipped);
        } catch (const std::exception& error) {
            failure = wxString::FromUTF8(error.what());
            if (failure.empty())
                failure = wxGetTranslation("Uncknown exeption parsing file");
        } catch (...) {
            failure = wxGetTranslation("Uncknown exeption parsing file");
        }
        if (!failure.empty())
            skipped.insert(skipped.begin(), failure);
        for (const wxString& problem : skipped)
            problems.push_back(problem.Contains(file) ? problem : file + ": " + problem);
    }
    for (const wxString& problem : problems) {
        if (!result.failure.empty())
            result.failure += "\n";
        result.failure += problem;
    }
    // ok is false as soon as one macro was left out, even when every file was read.
    result.ok = problems.empty();
    return result;
}
