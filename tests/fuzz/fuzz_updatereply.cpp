// Fuzz target: the update server's reply, read as the update query reads
// it (UTF-8, else Latin-1). Any bytes give a version or NO_VERSION; a
// version read is never blank nor padded, and nothing without one is newer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "update/updatereply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString body = wxString::FromUTF8(bytes, size);
    if (body.empty() && size > 0)
        body = wxString(bytes, wxConvISO8859_1, size);
    for (const char* language : {"", "ru"}) {
        const UpdateResult r = ParseUpdateReply(body, language);
        if (r.error == UpdateResult::NONE) {
            if (r.version.empty() || wxString(r.version).Trim(true).Trim(false) != r.version)
                std::abort();
        } else if (r.error != UpdateResult::NO_VERSION || r.newer || !r.version.empty()) {
            std::abort();
        }
    }
    return 0;
}
