// Fuzz target: a preference, style or window-colours file as the
// preferences read it (comments allowed), then applied as a style file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "prefs/builtinstyles.h"
#include "prefs/jsonfilereader.h"
#include "prefs/prefsreporter.h"
#include "prefs/stylefilereader.h"

namespace {

class SilentReporter : public IPrefsReporter {
public:
    void ReportFileProblem(const wxString&, const wxString&) override {}
};

// The reader takes a path: a file that lives in memory only, named through
// its descriptor, so that no run leaves a file behind, even one that
// crashes.
int InputDescriptor()
{
    static const int fd = memfd_create("brelvo_fuzz_json", MFD_CLOEXEC);
    if (fd < 0)
        abort();
    return fd;
}

const std::string& InputPath()
{
    static const std::string path = "/proc/self/fd/" + std::to_string(InputDescriptor());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = InputDescriptor();
    if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
        abort();
    SilentReporter reporter;
    const std::optional<nlohmann::json> value = ReadJsonFile(wxString::FromUTF8(InputPath()), reporter);
    if (value) {
        std::vector<StyleInfo> styles = BuiltinStyles(1);
        std::vector<wxString> problems;
        ApplyStyleFile(*value, styles, problems);
        for (const StyleInfo& style : styles)
            if (style.fontsize < 1 || style.fontsize > 200)
                abort(); // the toolkit would be handed a size it asserts on
    }
    return 0;
}
