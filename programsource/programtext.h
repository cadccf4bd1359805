// The text of a program as the line loop reads it: by byte position, a piece
// at a time. A program file that is UTF-8 without a byte-order mark (the
// common case) is read from the disk through a window of fixed size, so
// that neither a copy of the file nor its decoded text is kept whatever its
// size; any other file is decoded whole, as the editor decodes it, and held
// in memory. Plain C++17 and POSIX, no toolkit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "programsource/programfile.h"

namespace ProgramSource {

class ProgramText {
public:
    // Bytes of the window a file is read through.
    static constexpr std::size_t WINDOW_BYTES = 1 << 20;

    // A text held in memory (decoded already).
    explicit ProgramText(std::string text);
    ~ProgramText();
    ProgramText(const ProgramText&) = delete;
    ProgramText& operator=(const ProgramText&) = delete;

    // Opens the program file at path, with the refusals of ReadRegularFile
    // (only regular files, at most max_bytes); nullptr and the reason when
    // it cannot be read.
    static std::unique_ptr<ProgramText> Open(const char* path, FileReadStatus& status,
                                             std::uint64_t max_bytes = MAX_PROGRAM_FILE_BYTES);

    // Bytes of the text (of the file when it was opened).
    std::uint64_t size() const { return size_; }
    // Whether the text is read from the disk through the window.
    bool streamed() const { return fd_ >= 0; }
    // The text from offset: at least want bytes (want at most
    // WINDOW_BYTES), fewer only at the end of the text (or of a file that
    // became shorter meanwhile). The view holds until the next call. Not
    // for two threads at once.
    std::string_view view(std::uint64_t offset, std::size_t want) const;
    // A file that could not be read again or became shorter while it was
    // read: the text ended early.
    bool failed() const { return failed_; }

private:
    ProgramText() = default;
    bool fill(std::uint64_t offset) const;

    std::string text_; // a text held in memory
    int fd_ = -1;      // a streamed file
    std::uint64_t size_ = 0;
    mutable std::unique_ptr<char[]> window_;
    mutable std::uint64_t window_start_ = 0;
    mutable std::size_t window_length_ = 0;
    mutable bool failed_ = false;
};

} // namespace ProgramSource
