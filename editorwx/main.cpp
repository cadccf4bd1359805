// The program's entry point.
#include "app.h"

wxIMPLEMENT_APP(App);
