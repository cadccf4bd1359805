// Fuzz target: a preference, style or window-colours file as the
// preferences read it (comments allowed), then applied as a style file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// The reader takes a path: one temporary file for the whole process.
const std::string& InputPath() {
    static const std::string path = [] {
        char name[] = "/tmp/brelvo_fuzz_json_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = fopen(InputPath().c_str(), "wb");
    if (!file)
        abort();
    fwrite(data, 1, size, file);
    fclose(file);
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
