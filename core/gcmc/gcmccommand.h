// The GCMC compiler's command: an argument vector run without a shell, in
// the source's folder, and its rendering as a shell command line that a user
// can paste into a terminal.
#pragma once

#include <string>
#include <vector>

struct GcmcCommandRequest {
    std::string compiler;   // the executable's full path
    std::string source;     // full path of the GCMC program
    std::string output;     // full path of the file the compiler writes
    std::string defines;    // "a=1;b=2", or empty for none
    std::string includeDir; // or empty for none
    int precision = 4;
    std::string prologue; // files of G-code, or empty for none
    std::string epilogue;
};

struct GcmcCommand {
    std::vector<std::string> arguments; // arguments[0] is the compiler
    std::string workingDir;             // the source's folder
};

// compiler -o OUTPUT [--define=DEFINES] -q [--include=DIR] --precision=N
// [--prologue=FILE] [--epilogue=FILE] SOURCE. The source is named by its file
// name alone; so is the output when it lies in the source's folder.
GcmcCommand BuildGcmcCommand(const GcmcCommandRequest& request);

// One argument as a POSIX shell reads it back unchanged: as it is when it
// holds only safe characters, else in single quotes.
std::string ShellQuoted(const std::string& argument);
// The arguments quoted and joined by blanks.
std::string ShellCommandLine(const std::vector<std::string>& arguments);

// The folder part of a path ("." for a bare name) and the name part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
