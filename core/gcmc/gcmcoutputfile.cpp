#include "gcmc/gcmcoutputfile.h"

#include <fstream>

namespace {

constexpr char kHeader[] = "(gcmc compiled code";
// The header stands before the program; a user's prologue file may come
// first, so a few lines are looked at.
constexpr int kLinesLooked = 10;
constexpr std::size_t kBytesRead = 4096;

} // namespace

bool HasGcmcHeader(const std::string& text)
{
    std::size_t start = 0;
    for (int line = 0; line < kLinesLooked && start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t first = text.find_first_not_of(" \t\r", start);
        if (first != std::string::npos && first < end && text.compare(first, sizeof kHeader - 1, kHeader) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsGcmcOutputFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text(kBytesRead, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return HasGcmcHeader(text);
}
