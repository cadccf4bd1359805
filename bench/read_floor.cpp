// The floor of reading a G-code program: the file read in large pieces,
// split into lines, and every number after a word letter parsed by hand
// (digits and one decimal point, no library conversion). Nothing is
// interpreted; the sum of the numbers and the count of lines are printed so
// that none of the work can be left out. A checker cannot be faster than
// this; bench/run_floor.sh compares brelvo-check against it.
//   read_floor FILE
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct Totals {
    std::uint64_t lines = 0;
    std::uint64_t numbers = 0;
    double sum = 0;
};

// One line without its end: the value after each letter, by hand.
void ParseLine(const char* p, const char* end, Totals& totals)
{
    ++totals.lines;
    while (p < end) {
        const char c = *p++;
        if (c == '(') {
            while (p < end && *p != ')')
                ++p;
            continue;
        }
        if (c == ';')
            return;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            continue;
        while (p < end && *p == ' ')
            ++p;
        bool negative = false;
        if (p < end && (*p == '-' || *p == '+'))
            negative = *p++ == '-';
        std::uint64_t mantissa = 0;
        int decimals = -1;
        bool digits = false;
        for (; p < end; ++p) {
            if (*p >= '0' && *p <= '9') {
                mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
                digits = true;
                if (decimals >= 0)
                    ++decimals;
            } else if (*p == '.' && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        if (!digits)
            continue;
        static const double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
        double value = static_cast<double>(mantissa);
        if (decimals > 0)
            value /= kPowers[decimals < 10 ? decimals : 10];
        totals.sum += negative ? -value : value;
        ++totals.numbers;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fputs("usage: read_floor FILE\n", stderr);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        perror(argv[1]);
        return 2;
    }
    Totals totals;
    // A line may run over the end of a piece: its start is kept in front
    // of the next piece.
    std::vector<char> buffer(1 << 20);
    std::size_t kept = 0;
    for (;;) {
        const ssize_t n = read(fd, buffer.data() + kept, buffer.size() - kept);
        if (n < 0) {
            perror(argv[1]);
            return 2;
        }
        const char* p = buffer.data();
        const char* end = buffer.data() + kept + static_cast<std::size_t>(n);
        for (;;) {
            const char* line_end = p;
            while (line_end < end && *line_end != '\n' && *line_end != '\r')
                ++line_end;
            if (line_end == end && (n > 0 || p == end))
                break;
            ParseLine(p, line_end, totals);
            if (line_end == end)
                break;
            p = line_end + 1;
            if (line_end[0] == '\r' && p < end && *p == '\n')
                ++p;
        }
        if (n == 0)
            break;
        kept = static_cast<std::size_t>(end - p);
        if (kept == buffer.size())
            buffer.resize(buffer.size() * 2);
        for (std::size_t i = 0; i < kept; ++i)
            buffer[i] = p[i];
    }
    close(fd);
    printf("lines %llu numbers %llu sum %.3f\n", static_cast<unsigned long long>(totals.lines),
           static_cast<unsigned long long>(totals.numbers), totals.sum);
    return 0;
}
