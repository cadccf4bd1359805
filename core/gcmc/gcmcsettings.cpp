/*
 * Reads and stores the user's compiler path under the GCMC group of the settings, and gathers a
 * run's environment: that path, the program folder, the PATH variable and the library folder under
 * the base directory. Each ConfigPathGuard sets the settings path only for its own scope.
 */
#include "gcmc/gcmcsettings.h"

#include <cstdlib>

#include <wx/confbase.h>
#include <wx/intl.h>

#include "prefs/apppaths.h"
#include "prefs/configkeys.h"
#include "prefs/configpathguard.h"

wxString ReadGcmcCompilerSetting(wxConfigBase& config)
{
    ConfigPathGuard guard(config, ConfigKeys::kGcmcGroup);
    return config.Read(ConfigKeys::kGcmcCompiler, wxString());
}

void StoreGcmcCompilerSetting(wxConfigBase& config, const wxString& path)
{
    {
        // The inner scope restores the settings path before Flush writes the settings out.
        ConfigPathGuard guard(config, ConfigKeys::kGcmcGroup);
        config.Write(ConfigKeys::kGcmcCompiler, path);
    }
    config.Flush();
}

GcmcEnvironment MakeGcmcEnvironment(const AppPaths& paths, const wxString& compilerSetting)
{
    GcmcEnvironment environment;
    environment.compilerSetting = std::string(compilerSetting.utf8_str());
    environment.programDir = std::string(paths.GetProgramDirPath().utf8_str());
    const char* searchPath = std::getenv("PATH");
    // An unset PATH becomes an empty search path.
    environment.searchPath = searchPath ? searchPath : "";
    environment.includeDir = std::string(paths.GetBaseDir().utf8_str()) + "/library";
    return environment;
}

wxString GcmcCompilerHint()
{
    return _("Choose the GCMC compiler with \"GCMC compiler...\" in the Preferences menu.");
}
