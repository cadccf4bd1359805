#include "app/apprestart.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace AppRestart {

RestartCommand MakeCommand(const wxString& argv0, const wxString& executable, const wxString& startDir,
                           const wxString& baseDir, const std::vector<wxString>& files)
{
    RestartCommand command;
    wxString program = executable;
    if (program.empty()) {
        program = argv0;
        // A name with a folder part is relative to where the program was
        // started; a bare name is looked up on the PATH again.
        if (program.Find('/') != wxNOT_FOUND) {
            wxFileName name(program);
            name.MakeAbsolute(startDir);
            program = name.GetFullPath();
        }
    }
    command.args.push_back(program);
    if (!files.empty()) {
        command.args.push_back("--");
        command.args.insert(command.args.end(), files.begin(), files.end());
    }
    command.workingDir = baseDir;
    return command;
}

bool Launch(const RestartCommand& command)
{
    if (Hook::Current())
        return Hook::Current()(command);
    if (command.args.empty() || command.args[0].empty())
        return false;

    std::vector<const wchar_t*> argv;
    for (const wxString& arg : command.args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);

    wxExecuteEnv env;
    env.cwd = command.workingDir; // the environment is passed on unchanged
    // A process group of its own: the new instance outlives this one.
    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, nullptr, &env);
    return pid > 0;
}

wxString RunningExecutable()
{
    return wxStandardPaths::Get().GetExecutablePath();
}

} // namespace AppRestart
