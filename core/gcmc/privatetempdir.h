// A temporary folder that only this process's user can enter, for the files
// handed to the GCMC compiler (prologue, epilogue). Other users cannot place
// or replace files in it, and two running programs never share it. It is
// removed with everything in it when the object is destroyed.
#pragma once

#include <string>

class PrivateTempDir {
public:
    // Creates "brelvo-XXXXXX" in $TMPDIR (when absolute) or /tmp, mode 0700.
    PrivateTempDir();
    ~PrivateTempDir();
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

    // Removes the folder with everything in it now (a process about to end
    // by a signal runs no destructors); Path() is empty afterwards.
    void Remove();

    // Empty when the folder could not be created.
    const std::string& Path() const { return m_path; }
    // When it could not be created: where it was to be, and why.
    const std::string& Parent() const { return m_parent; }
    const std::string& CreationError() const { return m_error; }
    // Path()/name.
    std::string FilePath(const std::string& name) const;

    // The folder Path()/name, made (mode 0700) when it is not there yet;
    // empty when it cannot be made.
    std::string SubFolder(const std::string& name) const;

    enum WriteResult { kWritten, kCreateFailed, kWriteFailed };
    // Replaces the file name in the folder with data, mode 0600; a link or
    // other object planted under that name is not followed. On failure error
    // (when given) says why.
    WriteResult WriteFile(const std::string& name, const std::string& data, std::string* error = nullptr) const;

    // The process's folder, created on first use and removed at exit.
    static PrivateTempDir& ForProcess();

private:
    std::string m_path;
    std::string m_parent;
    std::string m_error;
};
