// The toolkit headers that nearly every file of the window layer includes,
// compiled once for the whole library.
#pragma once

#include <wx/wx.h>
#include <wx/aui/aui.h>
#include <wx/stc/stc.h>
#include <wx/filename.h>
#include <wx/config.h>
#include <wx/thread.h>
