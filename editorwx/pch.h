// The toolkit headers that nearly every file of the window layer includes,
// compiled once for the whole library.
#pragma once

#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stc/stc.h>
#include <wx/thread.h>
#include <wx/wx.h>
