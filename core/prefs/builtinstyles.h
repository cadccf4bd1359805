// The file types and styles the program has without any preference file.
#pragma once

#include <vector>

#include "prefs/filetypeinfo.h"

// "ALL", "GCODE", "GCMC", "JSON", in this order, with no styles loaded.
std::vector<FileTypeInfo> BuiltinFileTypes();

// The built-in styles of a file-type kind.
std::vector<StyleInfo> BuiltinStyles(int kind);
