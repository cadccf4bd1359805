// Fuzz target: the compiler's output as the line reader takes it from a
// child process (a stand-in that replays the input: /bin/cat of it). Every
// line comes out as the input has it (a CR before the line end dropped), a
// line longer than the limit cut there with its mark and its rest dropped,
// whatever the bytes and wherever the reads split them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "gcmc/childprocess.h"

namespace {

const std::string& InputPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/brelvo_fuzz_lines_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            abort();
        close(fd);
        return std::string(name);
    }();
    // Registered once the path is made, so that it runs before the path's
    // own destructor.
    static const bool cleanup = std::atexit([] { unlink(InputPath().c_str()); }) == 0;
    (void)cleanup;
    return path;
}

std::vector<std::string> ExpectedLines(const std::string& input)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        const bool terminated = end != std::string::npos;
        if (!terminated)
            end = input.size();
        std::string line = input.substr(start, end - start);
        if (line.size() > ChildProcess::kMaxLineBytes) {
            std::size_t cut = ChildProcess::kMaxLineBytes;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            line = line.substr(0, cut) + ChildProcess::kCutMark;
        } else if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    FILE* file = fopen(InputPath().c_str(), "wb");
    if (!file)
        abort();
    fwrite(input.data(), 1, input.size(), file);
    fclose(file);

    ChildProcess process;
    if (!process.Start({"/bin/cat", InputPath()}, "/", nullptr))
        abort();
    std::vector<std::string> lines;
    std::string line;
    while (!process.StreamDone(ChildProcess::kStdout)) {
        if (process.ReadLine(ChildProcess::kStdout, line))
            lines.push_back(line);
        else
            process.WaitForOutput(20);
    }
    ChildExit exit;
    while (!process.PollExit(exit))
        process.WaitForOutput(5);
    if (lines != ExpectedLines(input))
        abort();
    return 0;
}
