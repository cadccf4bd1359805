// The application's process-wide settings, data paths and preferences, made
// for a test in a temporary folder of its own and installed while the
// sandbox lives. The configuration folder (XDG_CONFIG_HOME) points into the
// sandbox, so nothing the test stores reaches the user's files. At its end
// the previous settings, paths, preferences and configuration folder come
// back and the folder is removed.
#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <wx/config.h>
#include <wx/filename.h>

#include "context/appservices.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"

namespace gui_test {

class SettingsSandbox {
public:
    // name: a word for the folder's name ("/tmp/brelvo-<name>-XXXXXX").
    explicit SettingsSandbox(const std::string& name = "settings")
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
        previous_paths_ = AppPaths::Get();
        previous_preferences_ = Preferences::Get();
        config_ = std::make_unique<ConfigData>();
        AppServices::SetConfig(config_.get());
    }

    ~SettingsSandbox()
    {
        Preferences::Set(previous_preferences_);
        preferences_.reset();
        AppPaths::Set(previous_paths_);
        paths_.reset();
        wxConfigBase::Set(previous_config_);
        config_.reset();
        if (had_xdg_)
            ::setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        wxFileName::Rmdir(dir_, wxPATH_RMDIR_RECURSIVE);
    }

    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    // The sandbox's own folder (the configuration lives in its "config").
    const wxString& Dir() const { return dir_; }
    ConfigData& Config() { return *config_; }

    // Installs the data paths (and owns them) as the application's.
    AppPaths& InstallPaths(std::unique_ptr<AppPaths> paths)
    {
        paths_ = std::move(paths);
        AppPaths::Set(paths_.get());
        return *paths_;
    }
    // Installs the preferences (and owns them) as the application's.
    Preferences& InstallPreferences(std::unique_ptr<Preferences> preferences)
    {
        preferences_ = std::move(preferences);
        Preferences::Set(preferences_.get());
        return *preferences_;
    }

    // Writes the settings and reads them again, as the next start would.
    void Restart()
    {
        AppServices::SetConfig(nullptr);
        config_.reset();
        config_ = std::make_unique<ConfigData>();
        AppServices::SetConfig(config_.get());
    }

private:
    wxString dir_;
    std::string old_xdg_;
    bool had_xdg_ = false;
    wxConfigBase* previous_config_ = nullptr;
    AppPaths* previous_paths_ = nullptr;
    Preferences* previous_preferences_ = nullptr;
    std::unique_ptr<ConfigData> config_;
    std::unique_ptr<AppPaths> paths_;
    std::unique_ptr<Preferences> preferences_;
};

} // namespace gui_test
