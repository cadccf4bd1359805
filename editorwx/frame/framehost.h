// What the main frame needs from the application that made it: to hear that
// the frame is gone, and to end the program so that it starts again (the
// language command). The application implements it; the frame finds it as
// the running application object, so the frame never includes the
// application's header. Tests run with an application object that is no
// host: then the frame does neither.
#pragma once

#include <vector>

#include <wx/string.h>

class AppFrame;

class IFrameHost {
public:
    virtual ~IFrameHost() = default;

    virtual void ForgetMainFrame(AppFrame* frame) = 0;
    // Ends the event loop after the frame has been destroyed, and starts the
    // program again once the settings are written, opening these files.
    virtual void ExitAndRestart(const std::vector<wxString>& files) = 0;

    // The running application object as a host, or null.
    static IFrameHost* Get();
};
