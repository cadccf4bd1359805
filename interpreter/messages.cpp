/*
 * Keeps the installed translators in atomics and loads each one once per lookup. The code falls
 * back to the English text when no translator is set or it returns null.
 */
#include "interpreter/messages.h"

#include <atomic>

namespace Interpreter {

namespace {
std::atomic<Translator> g_translator{nullptr};
std::atomic<PluralTranslator> g_plural_translator{nullptr};
} // namespace

void set_translator(Translator t)
{
    g_translator.store(t);
}

const char* tr(const char* english)
{
    Translator t = g_translator.load();
    if (!t)
        return english;
    const char* translated = t(english);
    return translated ? translated : english;
}

void set_plural_translator(PluralTranslator t)
{
    g_plural_translator.store(t);
}

const char* tr_plural(const char* singular, const char* plural, int n)
{
    PluralTranslator t = g_plural_translator.load();
    const char* translated = t ? t(singular, plural, n) : nullptr;
    if (translated)
        return translated;
    // Without a translation, only n == 1 takes the singular, so 0 takes the plural.
    return n == 1 ? singular : plural;
}

} // namespace Interpreter
