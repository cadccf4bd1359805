/*
 * Checks a run's preconditions and fills the compiler request. The checks stop at the first
 * failure, which leaves ok false with problems saying why; only when every check passes is ok
 * true.
 */
#include "gcmc/gcmcrequest.h"

#include <cstdio>

#include <sys/stat.h>

#include "gcmc/compilerlookup.h"
#include "prefs/postprocessingdefinition.h"

namespace {

bool FileExists(const std::string& path)
{
    struct stat st;
    // A folder bearing the source's name does not count.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

GcmcMessage NotFound(const std::string& path)
{
    // A path longer than the buffer is cut short by snprintf, not written past it.
    char text[1024];
    std::snprintf(text, sizeof text, "File %s not found.", path.c_str());
    // Level 2 is an error; line -1 points at no source line.
    return {2, -1, text};
}

} // namespace

GcmcPreparation PrepareGcmcRun(const std::string& source, const std::string& output, const std::string& defines,
                               bool withPrologue, const GcmcEnvironment& environment,
                               const PostprocessingDefinition& definition, const std::string& hint)
{
    GcmcPreparation prepared;
    if (!FileExists(source)) {
        prepared.problems.push_back(NotFound(source));
        return prepared;
    }
    const CompilerLookup compiler =
        FindGcmcCompiler(environment.compilerSetting, environment.programDir, environment.searchPath);
    if (!compiler.found) {
        prepared.compilerMissing = true;
        // compiler.path is the path tried: the setting's, or the place beside the program.
        prepared.problems.push_back(NotFound(compiler.path));
        prepared.problems.push_back({2, -1, hint});
        return prepared;
    }
    GcmcCommandRequest& request = prepared.request;
    request.compiler = compiler.path;
    request.source = source;
    request.output = output;
    request.defines = defines;
    request.includeDir = environment.includeDir;
    request.precision = definition.precision;
    // Without a prologue both stay empty, and BuildGcmcCommand then adds neither option.
    if (withPrologue) {
        request.prologue = std::string(definition.prologueFile.utf8_str());
        request.epilogue = std::string(definition.epilogueFile.utf8_str());
    }
    prepared.ok = true;
    return prepared;
}

std::string GcmcOutputPath(const std::string& source, const std::string& extension)
{
    const std::size_t slash = source.rfind('/');
    const std::size_t dot = source.rfind('.');
    // The dot must lie in the last component and not begin it: "/w/p.gcmc" with "ngc" gives
    // "/w/p.ngc", "/w/.rc" gives "/w/.rc.ngc", "/w.d/p" gives "/w.d/p.ngc".
    const std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? source.substr(0, dot) : source;
    return stem + "." + extension;
}
