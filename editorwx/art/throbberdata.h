// The busy animations of the output pane, compiled into the program:
// "ID_THROBER_BLACK" and "ID_THROBER_WHITE", one animated GIF of 52 x 12
// pixels for each built-in theme.
#pragma once

#include <cstddef>

#include <wx/string.h>

// The bytes of the resource with this name; false (and nothing set) when the
// program has no such resource.
bool FindThrobberResource(const wxString& name, const unsigned char** data, size_t* size);
