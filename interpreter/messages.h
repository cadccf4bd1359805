// Hook into the application's message catalogue. The interpreter has no
// dependency on a GUI toolkit: the application installs a translator that
// maps an English text (the key) to the chosen language.
#pragma once

namespace Interpreter {

using Translator = const char* (*)(const char* english);
// Chooses the form of a message with a count: the English singular and
// plural are the key, n picks the language's form.
using PluralTranslator = const char* (*)(const char* singular, const char* plural, int n);

// Installs the translator; nullptr restores the built-in English.
void set_translator(Translator t);
// The translation of an English message, or the message itself.
const char* tr(const char* english);

void set_plural_translator(PluralTranslator t);
// The form of a counted message for n; English when no translator is set.
const char* tr_plural(const char* singular, const char* plural, int n);

} // namespace Interpreter
