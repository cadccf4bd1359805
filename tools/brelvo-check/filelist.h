// The programs of brelvo-check's command line: each file as given, each
// folder walked for the programs it holds.
#pragma once

#include <string>
#include <vector>

// A folder's programs, below it at any depth, sorted by path: regular files
// named .ngc, .nc, .cnc or .tap, and .gcmc when with_gcmc (any letter case).
// False when the folder cannot be read.
bool ProgramsInFolder(const std::string& folder, bool with_gcmc, std::vector<std::string>& programs);

// Whether path names a folder (a link to one included).
bool IsFolder(const std::string& path);
