// A stand-in for the GCMC compiler in tests. It takes the compiler's options,
// empties its output file first as the real compiler does, and then follows
// the directives of its source file, lines of the form "//! WORD ARGS":
//   stdout TEXT / stderr TEXT  print a line
//   gcode TEXT                 write a line of G-code to the output
//   args                       print every argument on standard output
//   sleep MS                   wait
//   hang                       never end
//   child                      start a child that never ends, then hang
//   crash                      end by SIGSEGV
//   exit N                     end with status N (default 0)
//   flood N TEXT               print N lines "TEXT I" on standard error
//   longline N                 print one line of N bytes on standard output
//   bloat N                    write N KB of G-code to the output at once
// The prologue and epilogue files are copied around the G-code lines.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Option(const char* arg, const char* name)
{
    const std::size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 ? std::string(arg + n) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    std::string output, prologue, epilogue, source;
    std::vector<std::string> args(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else if (!Option(argv[i], "--prologue=").empty())
            prologue = Option(argv[i], "--prologue=");
        else if (!Option(argv[i], "--epilogue=").empty())
            epilogue = Option(argv[i], "--epilogue=");
        else if (argv[i][0] != '-' || std::strncmp(argv[i], "./-", 3) == 0)
            source = argv[i];
    }
    FILE* out = output.empty() ? nullptr : std::fopen(output.c_str(), "w");
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "%s: No such file or directory\n", source.c_str());
        return 1;
    }
    int status = 0;
    std::string gcode = prologue.empty() ? std::string() : ReadAll(prologue);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 4, "//! ") != 0)
            continue;
        std::istringstream words(line.substr(4));
        std::string word;
        words >> word;
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        if (word == "stdout") {
            std::printf("%s\n", rest.c_str());
            std::fflush(stdout);
        } else if (word == "stderr") {
            std::fprintf(stderr, "%s\n", rest.c_str());
        } else if (word == "gcode") {
            gcode += rest + "\n";
        } else if (word == "args") {
            for (const std::string& a : args)
                std::printf("arg: %s\n", a.c_str());
            std::fflush(stdout);
        } else if (word == "sleep") {
            usleep(static_cast<useconds_t>(std::atoi(rest.c_str())) * 1000);
        } else if (word == "hang") {
            for (;;)
                pause();
        } else if (word == "child") {
            if (fork() == 0) {
                for (;;)
                    pause();
            }
            for (;;)
                pause();
        } else if (word == "crash") {
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
        } else if (word == "flood") {
            std::istringstream parts(rest);
            long n = 0;
            std::string text;
            parts >> n;
            std::getline(parts, text);
            for (long i = 0; i < n; ++i)
                std::fprintf(stderr, "%s %ld\n", text.c_str() + (text.empty() ? 0 : 1), i);
        } else if (word == "longline") {
            const std::string chunk(4096, 'x');
            for (long left = std::atol(rest.c_str()); left > 0; left -= 4096)
                std::fwrite(chunk.data(), 1, left < 4096 ? left : 4096, stdout);
            std::printf("\n");
            std::fflush(stdout);
        } else if (word == "bloat") {
            const std::string line(1023, 'G');
            for (long i = std::atol(rest.c_str()); out && i > 0; --i)
                std::fprintf(out, "%s\n", line.c_str());
            if (out)
                std::fflush(out);
        } else if (word == "exit") {
            status = std::atoi(rest.c_str());
        }
    }
    if (!epilogue.empty())
        gcode += ReadAll(epilogue);
    if (out) {
        std::fputs(gcode.c_str(), out);
        std::fclose(out);
    }
    return status;
}
