/*
 * Builds the compiler's argument vector and renders such a vector as one shell line. The command
 * runs in the source's folder, so the source is given by its bare name, and so is an output in
 * that same folder. The quoting gives a line that a POSIX shell splits back into the same
 * arguments.
 */
#include "gcmc/gcmccommand.h"

#include <cstring>

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A slash only at the front is the root: "/a.gcmc" gives "/", not an empty folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

GcmcCommand BuildGcmcCommand(const GcmcCommandRequest& request)
{
    GcmcCommand command;
    command.workingDir = FolderOf(request.source);
    // E.g. source "/w/p.gcmc" and output "/w/p.ngc" give "-o p.ngc"; an output in "/x" keeps its
    // full path.
    const bool outputBesideSource = FolderOf(request.output) == command.workingDir;
    std::vector<std::string>& args = command.arguments;
    args.push_back(request.compiler);
    args.push_back("-o");
    args.push_back(outputBesideSource ? NameOf(request.output) : request.output);
    if (!request.defines.empty())
        args.push_back("--define=" + request.defines);
    args.push_back("-q");
    if (!request.includeDir.empty())
        args.push_back("--include=" + request.includeDir);
    args.push_back("--precision=" + std::to_string(request.precision));
    if (!request.prologue.empty())
        args.push_back("--prologue=" + request.prologue);
    if (!request.epilogue.empty())
        args.push_back("--epilogue=" + request.epilogue);
    // A name starting with "-" would be read as an option.
    const std::string name = NameOf(request.source);
    args.push_back(!name.empty() && name[0] == '-' ? "./" + name : name);
    return command;
}

std::string ShellQuoted(const std::string& argument)
{
    static const char kSafe[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                "@%+=:,./-_";
    // An empty argument is never safe, so it becomes '' and stays one argument.
    bool safe = !argument.empty();
    for (char c : argument)
        if (c == '\0' || !std::strchr(kSafe, c))
            safe = false;
    if (safe)
        return argument;
    std::string quoted = "'";
    for (char c : argument) {
        // Inside single quotes only the quote itself is special: it closes the quotes, adds an
        // escaped quote and reopens them, so it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string ShellCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += ShellQuoted(argument);
    }
    return line;
}
