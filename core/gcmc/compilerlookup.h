// Where the GCMC compiler is: the path the user set, else "gcmc" beside the
// program's executable, else "gcmc" in a folder of PATH.
#pragma once

#include <string>

constexpr const char* kGcmcCompilerName = "gcmc";

struct CompilerLookup {
    bool found = false;
    std::string path; // the compiler found, or the path tried when none was
    bool fromSetting = false;
};

// setting: the user's choice (empty = none; relative to the current folder);
// programDir: the executable's
// folder; searchPath: the value of PATH. An executable regular file counts.
CompilerLookup FindGcmcCompiler(const std::string& setting, const std::string& programDir,
                                const std::string& searchPath);

// Whether path names an executable regular file.
bool IsExecutableFile(const std::string& path);
