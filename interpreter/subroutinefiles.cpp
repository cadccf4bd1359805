// Calls of subroutines kept in files of their own: o<name> call, when the
// program does not define <name>, runs the definition in name.ngc found in
// the program's folder or in one of the configured folders.
#include "subroutinefiles.h"

#include <sys/stat.h>

#include "gcodeinterpreter.h"
#include "messages.h"
#include "programfile.h"
#include "textencoding.h"

namespace Interpreter {

namespace {

// Gives the folder part of a path: "." when there is no slash, "/" for a file at the root.
// Example: "/a/b.ngc" gives "/a", and "b.ngc" gives ".".
std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

class DiskFiles : public ISubroutineFiles {
public:
    // Only regular files count as found. The device, inode, size and modification time in
    // nanoseconds form the stamp that tells whether a cached text is still current.
    bool probe(const std::string& path, FileStamp& stamp) override {
        struct stat info;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return false;
        stamp.device = static_cast<uint64_t>(info.st_dev);
        stamp.inode = static_cast<uint64_t>(info.st_ino);
        stamp.size = static_cast<int64_t>(info.st_size);
        stamp.modified_ns = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        return true;
    }
    bool read(const std::string& path, std::string& bytes) override {
        return ReadRegularFile(path.c_str(), bytes) == FileReadStatus::Ok;
    }
};

} // namespace

// One disk reader serves every interpreter that has no files object of its own.
ISubroutineFiles& DiskSubroutineFiles() {
    static DiskFiles files;
    return files;
}

// Texts are cached per path and read again only when the stamp from the latest probe differs. A
// failed read returns null and leaves the entry without a text, so the next call reads the file
// again.
std::shared_ptr<const ProgramText> GCodeInterpreter::subroutine_text(const std::string& path,
                                                                     const FileStamp& stamp) {
    SubroutineFile& known = sub_file_texts_[path];
    if (known.text && known.stamp == stamp)
        return known.text;
    // Changed since it was read: a call still running goes on with the text
    // it has, and its indexes stay with that text.
    if (known.text)
        replaced_texts_.push_back(std::move(known.text));
    std::string bytes;
    ISubroutineFiles& files = sub_files_ ? *sub_files_ : DiskSubroutineFiles();
    if (!files.read(path, bytes))
        return nullptr;
    known.stamp = stamp;
    known.text = std::make_shared<const ProgramText>(DecodeFileBytes(std::move(bytes)).text);
    return known.text;
}

InterpResult GCodeInterpreter::run_file_call(const std::string& name, const std::vector<double>& args) {
    // Names are read in lower case: o<Probe> looks for probe.ngc.
    const bool named = name.size() > 2 && name.front() == '<' && name.back() == '>';
    // A name without angle brackets is used as it stands, so a number such as "100" looks for
    // 100.ngc. A name containing a slash is never looked up.
    const std::string file = (named ? name.substr(1, name.size() - 2) : name) + ".ngc";
    if (file.find('/') != std::string::npos)
        return make_result(RESULT_SUB_NOT_FOUND, "Can not find subroutinue: %s", name.c_str());
    ISubroutineFiles& files = sub_files_ ? *sub_files_ : DiskSubroutineFiles();
    const auto now = std::chrono::steady_clock::now();
    FoundFile& found = found_files_[name];
    // A found path is reused until look_again_after has passed. Then the program's folder and each
    // configured folder are probed in order, and the first hit wins.
    if (found.path.empty() || now - found.looked >= files.look_again_after()) {
        std::vector<std::string> folders{folder_of(program_file_)};
        folders.insert(folders.end(), options_.subroutine_folders.begin(), options_.subroutine_folders.end());
        found.path.clear();
        for (const std::string& folder : folders) {
            if (folder.empty())
                continue;
            // A slash is added only when the folder does not end with one.
            const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + file;
            if (files.probe(candidate, found.stamp)) {
                found.path = candidate;
                found.looked = now;
                break;
            }
        }
    }
    if (found.path.empty()) {
        // A miss is not remembered, so the next call searches again.
        found_files_.erase(name);
        return make_result(RESULT_SUB_NOT_FOUND, "Can not find subroutinue: %s", name.c_str());
    }
    const std::string path = found.path;
    std::shared_ptr<const ProgramText> text = subroutine_text(path, found.stamp);
    if (!text)
        return make_result(RESULT_FILE_ERROR, "Can not open file %s", path.c_str());

    // Read from the subroutine file until the call returns; the calling
    // file keeps its place.
    std::shared_ptr<const ProgramText> caller_file = std::move(file_);
    const std::string caller_name = file_name_;
    const int64_t caller_pos = file_pos_;
    const int64_t caller_line_end = line_end_offset_;
    const std::string caller_external = external_name_;
    const int caller_call_line = external_call_line_;
    // Only a call from the program's own file records the line, so nested file calls keep the
    // outermost calling line.
    if (external_name_.empty())
        external_call_line_ = line_number_;
    file_ = std::move(text);
    file_name_ = path;
    file_pos_ = 0;
    external_name_ = file;

    InterpResult r;
    const OWordIndex* index = oword_index();
    // When no index is available for the current text, the reason is taken from result_.
    if (!index) {
        r = result_;
    } else {
        const int sub = index->sub(name);
        if (sub < 0) {
            r = make_result(RESULT_SUB_NOT_FOUND, "File %s does not define o%s", file.c_str(), name.c_str());
        } else if (!index->entry(sub).error.empty()) {
            r = InterpResult(RESULT_SEMANTIC, index->entry(sub).error);
        } else {
            const OWordEntry& s = index->entry(sub);
            // The body starts on the line after the sub's own O-word line and runs up to s.end.
            r = run_body(name, s.end, s.word.line + 1, args);
        }
    }

    file_ = std::move(caller_file);
    file_name_ = caller_name;
    file_pos_ = caller_pos;
    line_end_offset_ = caller_line_end;
    external_name_ = caller_external;
    external_call_line_ = caller_call_line;
    return r;
}

} // namespace Interpreter
