// The file a compiler run writes instead of its real output: a new file in
// the output's folder, renamed over the output only when the run succeeded.
// A failed or killed run leaves the last good output as it was.
#pragma once

#include <string>

class TemporaryOutput {
public:
    TemporaryOutput() = default;
    // Removes the temporary file unless it was committed.
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    // Creates ".NAME.XXXXXX" beside output, with the permissions the output
    // has (or a new file would get). False with error set on failure.
    bool Create(const std::string& output, std::string* error);

    const std::string& Path() const { return m_temp; }
    const std::string& OutputPath() const { return m_output; }

    // Renames the temporary file over the output.
    bool Commit(std::string* error);
    // Removes the temporary file.
    void Discard();

private:
    std::string m_output;
    std::string m_temp;
};
