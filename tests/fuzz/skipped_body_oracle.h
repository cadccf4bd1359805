// An oracle for the fuzz targets: a program that runs without an error
// must not have skipped code silently. Where the program's O-word lines are
// only definitions (sub, endsub) that are never called and hold nothing but
// comments, the same program with its O-word lines taken out must make the
// same moves at the same lines. The O-word lines are found by a plain
// reading of the text, apart from the interpreter's own reader.
#pragma once

#include <string>

namespace fuzz_support {

// Aborts when the program breaks the rule above; does nothing where the
// comparison means nothing.
void CheckNoSilentSkip(const std::string& program);

} // namespace fuzz_support
