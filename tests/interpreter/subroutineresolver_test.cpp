// The interpreter runs a text it is given and gets called subroutine files
// from a resolver: neither the program nor its subroutine files come from the
// disk when a resolver of one's own stands in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "program_runner.h"

using namespace Interpreter;
using namespace testing_support;
using ProgramSource::ResolvedFile;

namespace {

// Serves subroutine files from an in-memory map. It records every question the interpreter asks,
// so the test can check the path, folders and names it was given.
class MapResolver : public ISubroutineResolver {
public:
    void start_run(const std::string& program_path, const std::vector<std::string>& folders) override
    {
        // Called with the path passed to open_text and the configured folders. runs grows over all
        // the cases, while run_folders holds only the latest list.
        runs.push_back(program_path);
        run_folders = folders;
    }
    ResolvedFile resolve(const std::string& file_name) override
    {
        // Every name is recorded before the lookup, whether it is known or not.
        asked.push_back(file_name);
        ResolvedFile found;
        const auto known = files.find(file_name);
        // An unknown name gets a default ResolvedFile with no path, which the interpreter reports
        // as a subroutine it cannot find.
        if (known == files.end())
            return found;
        found.path = "/virtual/" + file_name;
        // A name mapped to null gets a path but status Unreadable and no text, which the
        // interpreter reports as a file it cannot open.
        found.status = known->second ? ResolvedFile::Status::Found : ResolvedFile::Status::Unreadable;
        if (known->second)
            found.text = std::make_shared<const ProgramText>(*known->second);
        return found;
    }
    std::map<std::string, std::unique_ptr<std::string>> files; // null: cannot be read
    std::vector<std::string> runs, run_folders, asked;
};

} // namespace

TEST(SubroutineResolver, TheInterpreterRunsGivenTextsAndAsksTheResolverForFiles)
{
    MapResolver resolver;
    // The first case spells the name Probe, yet the resolver is asked for probe.ngc, as the final
    // check shows.
    resolver.files["probe.ngc"].reset(new std::string("o<probe> sub\nG0 X#1\no<probe> endsub\n"));
    // operator[] inserts a null pointer here, making locked.ngc known but unreadable.
    resolver.files["locked.ngc"];
    struct Case {
        const char* call;
        const char* error; // "" when the call runs
    } cases[] = {
        {"o<Probe> call [7]", ""},
        {"o<missing> call", "1: Can not find subroutinue: <missing>"},
        {"o<locked> call", "1: Can not open file /virtual/locked.ngc"},
        {"o<a/b> call", "1: Can not find subroutinue: <a/b>"},
    };
    // Each case gets a fresh interpreter and environment but shares the resolver, so asked
    // collects the names from all four cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EnvironmentSimple env;
        RecordingLogger logger;
        RecordingExecutor executor(&logger);
        GCodeInterpreter interp(&env, &executor, &logger);
        InterpreterOptions options;
        options.subroutine_folders = {"/lib/subs"};
        interp.set_options(options);
        interp.set_subroutine_resolver(&resolver);
        // The main program is given as text under a path that need not exist on disk.
        interp.open_text("/nowhere/main.ngc", std::make_shared<const ProgramText>(std::string(c.call) + "\nM2\n"));
        interp.execute_file();
        EXPECT_EQ(resolver.runs.back(), "/nowhere/main.ngc");
        EXPECT_EQ(resolver.run_folders, options.subroutine_folders);
        std::vector<std::string> errors;
        for (const Message& m : logger.messages)
            if (m.level == LOG_ERROR)
                errors.push_back(std::to_string(m.line) + ": " + m.text);
        if (*c.error == '\0') {
            EXPECT_TRUE(errors.empty());
            // The call passes [7] as #1, so the body's G0 X#1 moves to X7.
            EXPECT_EQ(executor.calls.front(), "1: straight_traverce(7.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)");
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{c.error});
        }
    }
    // A name with a folder in it is refused before the resolver is asked.
    EXPECT_EQ(resolver.asked, (std::vector<std::string>{"probe.ngc", "missing.ngc", "locked.ngc"}));
}
