#include "programsource/programtext.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "programsource/textencoding.h"

namespace ProgramSource {

namespace {

// Reads up to length bytes at offset; fewer only at the end of the file.
// -1 on a read error.
long long ReadAt(int fd, char* into, std::size_t length, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = pread(fd, into + done, length - done, static_cast<off_t>(offset + done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return -1;
    }
    return static_cast<long long>(done);
}

// How many bytes a UTF-8 character that starts with lead holds; 0 for a
// byte that starts none.
std::size_t Utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Checks the UTF-8 of a piece of the file; last: the piece ends the file.
// Returns how many bytes were found valid: fewer than the piece when it
// ends inside a character (to be checked again from there), -1 when a byte
// is not valid UTF-8.
long long CheckUtf8Piece(std::string_view piece, bool last)
{
    std::size_t i = 0;
    const std::size_t n = piece.size();
    while (i < n) {
        // Plain ASCII eight bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, piece.data() + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = static_cast<unsigned char>(piece[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(lead);
        if (length == 0)
            return -1;
        if (i + length > n)
            return last ? -1 : static_cast<long long>(i);
        if (!IsValidUtf8(piece.substr(i, length)))
            return -1;
        i += length;
    }
    return static_cast<long long>(i);
}

bool MayStartWithMark(unsigned char first)
{
    return first == 0x00 || first == 0xFF || first == 0xFE || first == 0xEF;
}

} // namespace

ProgramText::ProgramText(std::string text) : text_(std::move(text)), size_(text_.size()) {}

ProgramText::~ProgramText()
{
    if (fd_ >= 0)
        close(fd_);
}

std::unique_ptr<ProgramText> ProgramText::Open(const char* path, FileReadStatus& status, std::uint64_t max_bytes)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        status = StatusOfErrno(errno);
        return nullptr;
    }
    std::unique_ptr<ProgramText> text(new ProgramText);
    text->fd_ = fd;
    struct stat info;
    if (fstat(fd, &info) != 0) {
        status = FileReadStatus::ReadFailed;
        return nullptr;
    }
    if (S_ISDIR(info.st_mode) || !S_ISREG(info.st_mode)) {
        status = S_ISDIR(info.st_mode) ? FileReadStatus::IsFolder : FileReadStatus::NotRegularFile;
        return nullptr;
    }
    text->size_ = static_cast<std::uint64_t>(info.st_size);
    if (text->size_ > max_bytes) {
        status = FileReadStatus::TooLarge;
        return nullptr;
    }
    // The whole file must be UTF-8 without a mark to be read as it stands.
    // An empty file may be a pseudo-file with content of its own: it is
    // read whole, with its refusals.
    text->window_.reset(new char[WINDOW_BYTES]);
    bool as_it_stands = text->size_ > 0;
    for (std::uint64_t at = 0; as_it_stands && at < text->size_;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(WINDOW_BYTES, text->size_ - at));
        const long long got = ReadAt(fd, text->window_.get(), want, at);
        if (got < 0 || static_cast<std::size_t>(got) < want) {
            status = got < 0 ? FileReadStatus::ReadFailed : FileReadStatus::Changed;
            return nullptr;
        }
        if (at == 0 && MayStartWithMark(static_cast<unsigned char>(text->window_[0])))
            as_it_stands = false;
        const bool last = at + want == text->size_;
        const long long valid = CheckUtf8Piece(std::string_view(text->window_.get(), want), last);
        if (valid <= 0)
            as_it_stands = false;
        at += static_cast<std::uint64_t>(valid);
    }
    if (as_it_stands) {
        // The window holds the file's last piece; it is filled anew at the
        // first look.
        text->window_length_ = 0;
        status = FileReadStatus::Ok;
        return text;
    }
    // Decoded whole, exactly as the editor decodes it.
    std::string bytes;
    status = ReadRegularFile(path, bytes, max_bytes);
    if (status != FileReadStatus::Ok)
        return nullptr;
    return std::unique_ptr<ProgramText>(new ProgramText(DecodeFileBytes(std::move(bytes)).text));
}

bool ProgramText::fill(std::uint64_t offset) const
{
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(WINDOW_BYTES, size_ - offset));
    const long long got = ReadAt(fd_, window_.get(), want, offset);
    window_start_ = offset;
    window_length_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (got < 0 || static_cast<std::size_t>(got) < want)
        failed_ = true;
    return window_length_ > 0;
}

std::string_view ProgramText::view(std::uint64_t offset, std::size_t want) const
{
    if (offset >= size_)
        return std::string_view();
    if (fd_ < 0)
        return std::string_view(text_).substr(static_cast<std::size_t>(offset));
    const std::uint64_t end = std::min<std::uint64_t>(size_, offset + want);
    if (offset < window_start_ || end > window_start_ + window_length_) {
        if (!fill(offset))
            return std::string_view();
    }
    return std::string_view(window_.get() + (offset - window_start_),
                            static_cast<std::size_t>(window_start_ + window_length_ - offset));
}

} // namespace ProgramSource
