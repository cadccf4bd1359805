// How a program's call of a subroutine kept in a file of its own gets that
// file's text: the interpreter names the file, a resolver finds and decodes
// it. The folder resolver looks in the program's folder, then in the
// configured folders, and decodes each file once per run while its stamp
// stays the same.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "programsource/programtext.h"
#include "programsource/subroutinefiles.h"

namespace ProgramSource {

struct ResolvedFile {
    enum class Status { Found, NotFound, Unreadable };
    Status status = Status::NotFound;
    std::string path;                        // where it was found
    std::shared_ptr<const ProgramText> text; // decoded (Found only)
};

class ISubroutineResolver {
public:
    virtual ~ISubroutineResolver() = default;
    // A run of the program at program_path begins: files are looked for in
    // its folder, then in folders; what an earlier run read is read again.
    virtual void start_run(const std::string& program_path, const std::vector<std::string>& folders) = 0;
    // The text of the subroutine file file_name ("probe.ngc"). A text given
    // stays alive until the next run begins, even when the file changes.
    virtual ResolvedFile resolve(const std::string& file_name) = 0;
};

class FolderSubroutineResolver : public ISubroutineResolver {
public:
    explicit FolderSubroutineResolver(ISubroutineFiles& files) : files_(files) {}

    void start_run(const std::string& program_path, const std::vector<std::string>& folders) override;
    ResolvedFile resolve(const std::string& file_name) override;

private:
    std::shared_ptr<const ProgramText> text_of(const std::string& path, const FileStamp& stamp);

    ISubroutineFiles& files_;
    std::vector<std::string> folders_;
    struct Found {
        std::string path;
        FileStamp stamp;
        std::chrono::steady_clock::time_point looked;
    };
    std::map<std::string, Found> found_; // by file name, for this run
    struct Read {
        FileStamp stamp;
        std::shared_ptr<const ProgramText> text;
    };
    std::map<std::string, Read> texts_;                        // by path, for this run
    std::vector<std::shared_ptr<const ProgramText>> replaced_; // changed during the run
};

} // namespace ProgramSource
