// The file types and styles the program has without any preference file.
#pragma once

#include <vector>

#include "prefs/filetypeinfo.h"

// "ALL", "GCODE", "GCMC", "JSON", in this order, with no styles loaded.
std::vector<FileTypeInfo> BuiltinFileTypes();

// The "themes" member of the shipped default preferences, as JSON text: the
// themes stay in the menu when that file cannot be read.
const char* BuiltinThemesJson();

// The built-in styles of a file-type kind.
std::vector<StyleInfo> BuiltinStyles(int kind);
