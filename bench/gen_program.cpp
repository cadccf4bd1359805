// Writes a synthetic G-code program of N lines: mixed G0/G1/G2/G3 moves with
// I/J and R arcs and F words, in millimetres.
//   gen_program N > file.ngc
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    long lines = argc > 1 ? std::atol(argv[1]) : 100000;
    if (lines < 10)
        lines = 10;
    std::printf("(synthetic program of %ld lines)\nG21 G17 G90 G94\nG0 X0 Y0 Z5\nG1 Z-1 F500\n", lines);
    long written = 4;
    double x = 0, y = 0;
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    while (written < lines - 1) {
        const unsigned kind = next() % 8;
        if (kind == 0) {
            x += 5;
            std::printf("G0 X%.4f Y%.4f\n", x, y);
        } else if (kind <= 3) {
            x += (next() % 200) / 100.0;
            y += (static_cast<int>(next() % 200) - 100) / 100.0;
            std::printf("G1 X%.4f Y%.4f F%d\n", x, y, 400 + static_cast<int>(next() % 400));
        } else if (kind <= 5) {
            // Half circle to x + 4 around (x + 2, y).
            std::printf("G%d X%.4f Y%.4f I2.0000 J0.0000\n", kind == 4 ? 2 : 3, x + 4, y);
            x += 4;
        } else {
            // Quarter-ish arc given by R.
            std::printf("G%d X%.4f Y%.4f R3.0000\n", kind == 6 ? 2 : 3, x + 3, y + 3);
            x += 3;
            y += 3;
        }
        if (x > 1000) {
            x = 0;
            y += 10;
            std::printf("G0 X0 Y%.4f\n", y);
            ++written;
        }
        ++written;
    }
    std::printf("M30\n");
    return 0;
}
