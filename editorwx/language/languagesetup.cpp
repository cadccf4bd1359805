#include "language/languagesetup.h"

#include <clocale>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "controls/messagebox.h"
#include "interpreter/messages.h"
#include "language/languageprompt.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/configkeys.h"

namespace LanguageSetup {

namespace {

// The language whose "not supported by the system" message was shown.
const char* const kUnsupportedLanguageShown = "/QUORVEL/UnsupportedLanguageShown";

} // namespace

bool NeedsPrompt(const ConfigData& config)
{
    return !config.HasLanguage() || config.ReadLanguage(ConfigKeys::kLanguageUnknown) == ConfigKeys::kLanguageUnknown;
}

long ChooseLanguage(ConfigData& config)
{
    if (!NeedsPrompt(config))
        return config.ReadLanguage(ConfigKeys::kLanguageDefault);
    long language = LanguagePrompt::Ask(nullptr);
    if (language == LanguagePrompt::kCancelled)
        language = ConfigKeys::kLanguageDefault; // the first start goes on in English
    config.StoreLanguage(language);
    return language;
}

wxString CodeFromLocaleName(const wxString& name)
{
    return name.BeforeFirst('_').BeforeFirst('-');
}

std::unique_ptr<wxLocale> ApplyLanguage(long language, ConfigData& config, AppPaths& paths)
{
    if (language == ConfigKeys::kLanguageDefault)
        return nullptr;

    auto locale = std::make_unique<wxLocale>();
    bool supported;
    {
        // The toolkit's own warning would come up as a second dialog.
        wxLogNull quiet;
        supported = locale->Init(int(language));
    }
    // The program's own texts come from its catalog whether or not the
    // system has a locale for the language: the translations are told the
    // language rather than left to guess it from the environment.
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(int(language));
    if (info) {
        wxTranslations* translations = wxTranslations::Get();
        if (!translations) {
            translations = new wxTranslations;
            wxTranslations::Set(translations);
        }
        translations->SetLanguage(info->CanonicalName);
    }
    // Without the system locale only the toolkit's own texts stay English:
    // said once for each language chosen, not at every start.
    if (!supported && config.ReadLong(kUnsupportedLanguageShown, ConfigKeys::kLanguageDefault) != language) {
        ShowMessageBox(_("This language is not supported by the system."), _("Message"), wxOK);
        config.Write(kUnsupportedLanguageShown, language);
    }

    // The catalogs live below the data folder "resources": resources/ru/
    // messages.mo (or resources/ru/LC_MESSAGES/messages.mo).
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(paths.GetResourcePath());
    bool loaded;
    {
        wxLogNull quiet;
        loaded = locale->AddCatalog("messages");
    }
    if (loaded) {
        paths.SetLanguageCode(CodeFromLocaleName(info ? info->CanonicalName : wxString()));
    } else {
        const wxString name = info ? info->CanonicalName : _("unknown");
        ShowMessageBox(wxString::Format(_("Couldn't find/load the 'messages' catalog for locale '%s'."), name),
                       _("Message"), wxOK);
        config.StoreLanguage(ConfigKeys::kLanguageDefault);
    }
    return locale;
}

std::unique_ptr<wxLocale> Setup(ConfigData& config, AppPaths& paths)
{
    std::unique_ptr<wxLocale> locale = ApplyLanguage(ChooseLanguage(config), config, paths);
    KeepCNumbers();
    InstallInterpreterTranslator();
    return locale;
}

void KeepCNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

const char* TranslateInterpreterMessage(const char* english)
{
    // Job threads ask concurrently; each text is converted once and kept
    // (the nodes of the map never move), so the pointer stays valid.
    static std::mutex lock;
    static std::unordered_map<std::string, std::string> cache;
    if (!english)
        return english;
    std::lock_guard<std::mutex> guard(lock);
    auto found = cache.find(english);
    if (found == cache.end()) {
        const wxString key = wxString::FromUTF8(english);
        const wxString& translated = wxGetTranslation(key);
        found = cache.emplace(english, translated.utf8_string()).first;
    }
    return found->second.c_str();
}

const char* TranslateCountedMessage(const char* singular, const char* plural, int n)
{
    // As above: each translated form is kept once, so the pointer stays valid.
    static std::mutex lock;
    static std::unordered_set<std::string> forms;
    if (!singular || !plural)
        return nullptr;
    std::lock_guard<std::mutex> guard(lock);
    const wxString translated = wxGetTranslation(wxString::FromUTF8(singular), wxString::FromUTF8(plural),
                                                 static_cast<unsigned>(n < 0 ? -n : n));
    return forms.insert(translated.utf8_string()).first->c_str();
}

void InstallInterpreterTranslator()
{
    Interpreter::set_translator(&TranslateInterpreterMessage);
    Interpreter::set_plural_translator(&TranslateCountedMessage);
}

} // namespace LanguageSetup
