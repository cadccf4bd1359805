/*
 * Gets the host interface by a runtime cast of the running application object.
 */
#include "frame/framehost.h"

#include <wx/app.h>

IFrameHost* IFrameHost::Get()
{
    return dynamic_cast<IFrameHost*>(wxTheApp);
}
