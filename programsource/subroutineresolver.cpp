/*
 * Finds a named subroutine file and hands out its decoded text, caching both steps for one run.
 * start_run sets the folders, the program's own first, and drops every cache. resolve reuses a
 * found path until look_again_after passes. text_of decodes again only when the stamp differs,
 * parking the old text so a caller keeps it until the next run.
 */
#include "programsource/subroutineresolver.h"

#include "programsource/textencoding.h"

namespace ProgramSource {

namespace {

std::string folder_of(const std::string& path)
{
    // Only '/' separates: "a/b.ngc" gives "a", "/b.ngc" gives "/", "b.ngc" gives ".".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void FolderSubroutineResolver::start_run(const std::string& program_path, const std::vector<std::string>& folders)
{
    folders_.assign(1, folder_of(program_path));
    folders_.insert(folders_.end(), folders.begin(), folders.end());
    found_.clear();
    texts_.clear();
    replaced_.clear();
}

std::shared_ptr<const ProgramText> FolderSubroutineResolver::text_of(const std::string& path, const FileStamp& stamp)
{
    Read& known = texts_[path];
    if (known.text && known.stamp == stamp)
        return known.text;
    // Changed since it was read: a call still running goes on with the text
    // it has.
    if (known.text)
        replaced_.push_back(std::move(known.text));
    std::string bytes;
    // A failed read leaves the entry without text, so the next resolve tries to read it again.
    if (!files_.read(path, bytes))
        return nullptr;
    known.stamp = stamp;
    known.text = std::make_shared<const ProgramText>(DecodeFileBytes(std::move(bytes)).text);
    return known.text;
}

ResolvedFile FolderSubroutineResolver::resolve(const std::string& file_name)
{
    ResolvedFile resolved;
    const auto now = std::chrono::steady_clock::now();
    Found& found = found_[file_name];
    // An empty path marks an entry operator[] has just made; a found path is trusted until the
    // interval passes, then every folder is probed again in order.
    if (found.path.empty() || now - found.looked >= files_.look_again_after()) {
        found.path.clear();
        for (const std::string& folder : folders_) {
            if (folder.empty())
                continue;
            const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + file_name;
            if (files_.probe(candidate, found.stamp)) {
                found.path = candidate;
                found.looked = now;
                break;
            }
        }
    }
    if (found.path.empty()) {
        // Nothing found leaves no entry, so the next call looks again at once.
        found_.erase(file_name);
        return resolved;
    }
    resolved.path = found.path;
    resolved.text = text_of(found.path, found.stamp);
    // Unreadable: the probe found a regular file, but reading it failed.
    resolved.status = resolved.text ? ResolvedFile::Status::Found : ResolvedFile::Status::Unreadable;
    return resolved;
}

} // namespace ProgramSource
