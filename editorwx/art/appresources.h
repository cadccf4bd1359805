// The program's pictures: the icon "app_icon" (compiled in) and the logo
// "IDB_LOGOSIGN" (a PNG in the "resources" data folder).
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

class AppPaths;

// The program icon at a square size in pixels.
wxIcon AppIcon(int size = 32);
// The program icon in the sizes window managers ask for (16 to 128).
wxIconBundle AppIconBundle();
// "IDB_LOGOSIGN": resources/logosign.png under the data paths; the program
// icon when there are none or that file cannot be loaded.
wxBitmap LogoPicture(const AppPaths* paths);
