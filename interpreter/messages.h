// Hook into the application's message catalogue. The interpreter has no
// dependency on a GUI toolkit: the application installs a translator that
// maps an English text (the key) to the chosen language.
#pragma once

namespace Interpreter {

using Translator = const char* (*)(const char* english);

// Installs the translator; nullptr restores the built-in English.
void set_translator(Translator t);
// The translation of an English message, or the message itself.
const char* tr(const char* english);

} // namespace Interpreter
