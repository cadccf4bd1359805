// Everything a GCMC run needs before it starts: the source must exist, the
// compiler must be found, and the postprocessing definition supplies the
// precision, prologue and epilogue.
#pragma once

#include <string>
#include <vector>

#include "gcmc/gcmccommand.h"
#include "gcmc/gcmcoutputparser.h"

struct PostprocessingDefinition;

struct GcmcEnvironment {
    std::string compilerSetting; // the user's choice of compiler, or empty
    std::string programDir;      // the program's executable's folder
    std::string searchPath;      // the value of PATH
    std::string includeDir;      // the program's GCMC library folder
};

struct GcmcPreparation {
    bool ok = false;
    bool compilerMissing = false;      // the compiler was not found
    std::vector<GcmcMessage> problems; // the lines that say why not ok
    GcmcCommandRequest request;
};

// A missing source or compiler gives "File %s not found." (the compiler's
// case followed by hint, which says where to set its path).
GcmcPreparation PrepareGcmcRun(const std::string& source, const std::string& output, const std::string& defines,
                               bool withPrologue, const GcmcEnvironment& environment,
                               const PostprocessingDefinition& definition, const std::string& hint);

// Output path: the source's path with its extension replaced by extension.
std::string GcmcOutputPath(const std::string& source, const std::string& extension);
