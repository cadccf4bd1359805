// Bringing up the user-interface language at start-up: the first-run
// question, the locale and the "messages" catalog below the data folder
// "resources", and the translation of the interpreter's messages. Numbers
// are always read and written in the C locale, whatever the language.
#pragma once

#include <memory>

#include <wx/intl.h>
#include <wx/string.h>

class AppPaths;
class ConfigData;

namespace LanguageSetup {

// True when "/QUORVEL" "Language" is missing or 1 (not chosen yet).
bool NeedsPrompt(const ConfigData& config);

// The language value to use: the stored one, or the answer to the question
// (stored right away) when NeedsPrompt.
long ChooseLanguage(ConfigData& config);

// Sets up a language other than English: the locale (a message, once for
// each language, when the system does not support it; start-up goes on and
// the catalog is used all the same), the catalog "messages" and
// the paths' language code ("ru"). When the catalog cannot be loaded the
// message says so and "Language" is reset to 0. Returns the locale, which
// must live as long as the translations are used; null for English.
std::unique_ptr<wxLocale> ApplyLanguage(long language, ConfigData& config, AppPaths& paths);

// The whole start-up step: ChooseLanguage, then ApplyLanguage; numbers stay
// in the C locale and the interpreter's messages go through the catalog.
std::unique_ptr<wxLocale> Setup(ConfigData& config, AppPaths& paths);

// "ru" from "ru_RU" or "ru-RU".
wxString CodeFromLocaleName(const wxString& name);

// Decimal points in printf, strtod and streams, whatever the interface
// language or the environment says.
void KeepCNumbers();

// The interpreter's translator: the catalog's text for an English message.
// Safe to call from job threads; the returned text lives until exit.
const char* TranslateInterpreterMessage(const char* english);
// The form of a counted message for n, for the interpreter's summaries.
const char* TranslateCountedMessage(const char* singular, const char* plural, int n);
void InstallInterpreterTranslator();

} // namespace LanguageSetup
