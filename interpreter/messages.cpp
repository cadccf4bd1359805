#include "messages.h"

#include <atomic>

namespace Interpreter {

namespace {
std::atomic<Translator> g_translator{nullptr};
}

void set_translator(Translator t) { g_translator.store(t); }

const char* tr(const char* english) {
    Translator t = g_translator.load();
    if (!t)
        return english;
    const char* translated = t(english);
    return translated ? translated : english;
}

} // namespace Interpreter
