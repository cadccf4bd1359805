#include "programinput.h"

#include <algorithm>

#include "programsource/programfile.h"
#include "transform/texttransform.h"

bool ReadProgramBytes(const std::string& path, std::string& bytes, std::string& reason)
{
    // Read as the checker reads a program: only regular files, at most
    // their size and the cap.
    const FileReadStatus status = ReadRegularFile(path.c_str(), bytes);
    if (status == FileReadStatus::Ok)
        return true;
    reason = FileReadReason(status);
    return false;
}

int LineAtOffset(const std::string& text, size_t offset)
{
    const std::vector<size_t> starts = LineStarts(text);
    return int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
}
