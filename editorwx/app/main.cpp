// The program's entry point. --version and --help are answered before the
// toolkit starts, so that they work without a display; everything else goes
// to the application and the toolkit's own command-line parsing.
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "brelvoversion.h"

wxIMPLEMENT_APP_NO_MAIN(App);

namespace {

const char* const kUsage = "usage: brelvo [FILE...]\n"
                           "       brelvo --help | --version\n"
                           "Editor for CNC machining programs: G-code, GCMC and JSON files.\n"
                           "  FILE       a file to open; a folder is added to the folders pane\n"
                           "  --help     print this help and exit\n"
                           "  --version  print the version and exit\n";

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("brelvo %s\n", BRELVO_VERSION_TEXT);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    return wxEntry(argc, argv);
}
