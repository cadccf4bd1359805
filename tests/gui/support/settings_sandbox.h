// The application context for a test: settings in a temporary folder of the
// test's own, and whatever data paths and preferences the test installs.
// The configuration folder (XDG_CONFIG_HOME) points into the sandbox, so
// nothing the test stores reaches the user's files. Sandboxes nest: the
// innermost living one is what gui_test::Context() gives to the windows a
// test makes. At its end the outer sandbox's settings and theme (or none)
// come back, the configuration folder is restored and the folder removed.
#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <wx/config.h>
#include <wx/filename.h>

#include "art/themecolour.h"
#include "context/appcontext.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"

namespace gui_test {

class SettingsSandbox {
public:
    // name: a word for the folder's name ("/tmp/brelvo-<name>-XXXXXX").
    explicit SettingsSandbox(const std::string& name = "settings") : outer_(Innermost())
    {
        std::string pattern = "/tmp/brelvo-" + name + "-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder for the test's settings");
        dir_ = wxString::FromUTF8(pattern);
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) {
            old_xdg_ = xdg;
            had_xdg_ = true;
        }
        ::setenv("XDG_CONFIG_HOME", (dir_ + "/config").utf8_str(), 1);
        previous_config_ = wxConfigBase::Get(false);
        config_ = std::make_unique<ConfigData>();
        context_.SetConfig(config_.get());
        Innermost() = this;
    }

    ~SettingsSandbox()
    {
        Innermost() = outer_;
        if (context_.Prefs())
            context_.SetPreferences(nullptr);
        context_.SetConfig(nullptr);
        preferences_.reset();
        paths_.reset();
        config_.reset();
        wxConfigBase::Set(previous_config_);
        RestoreTheme();
        if (had_xdg_)
            ::setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        wxFileName::Rmdir(dir_, wxPATH_RMDIR_RECURSIVE);
    }

    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    // The innermost living sandbox, or null.
    static SettingsSandbox*& Innermost()
    {
        static SettingsSandbox* innermost = nullptr;
        return innermost;
    }

    // The sandbox's own folder (the configuration lives in its "config").
    const wxString& Dir() const { return dir_; }
    ConfigData& Config() { return *config_; }
    AppContext& Context() { return context_; }

    // Installs the data paths (and owns them) in the context.
    AppPaths& InstallPaths(std::unique_ptr<AppPaths> paths)
    {
        paths_ = std::move(paths);
        context_.SetPaths(paths_.get());
        return *paths_;
    }
    // Installs the preferences (and owns them) in the context.
    Preferences& InstallPreferences(std::unique_ptr<Preferences> preferences)
    {
        context_.SetPreferences(preferences.get());
        preferences_ = std::move(preferences);
        return *preferences_;
    }

    // Writes the settings and reads them again, as the next start would.
    void Restart()
    {
        context_.SetConfig(nullptr);
        config_.reset();
        config_ = std::make_unique<ConfigData>();
        context_.SetConfig(config_.get());
    }

private:
    // The theme of the context that is current again (declared below).
    static void RestoreTheme();

    SettingsSandbox* outer_;
    wxString dir_;
    std::string old_xdg_;
    bool had_xdg_ = false;
    wxConfigBase* previous_config_ = nullptr;
    std::unique_ptr<ConfigData> config_;
    std::unique_ptr<AppPaths> paths_;
    std::unique_ptr<Preferences> preferences_;
    AppContext context_;
};

// The context of the innermost living sandbox; without one, an empty
// context (built-in preferences and colours, no settings, no paths).
inline AppContext& Context()
{
    if (SettingsSandbox* sandbox = SettingsSandbox::Innermost())
        return sandbox->Context();
    static AppContext empty;
    return empty;
}

inline void SettingsSandbox::RestoreTheme()
{
    if (Preferences* preferences = gui_test::Context().Prefs())
        ActiveTheme::Use(&preferences->Colours());
}

} // namespace gui_test
