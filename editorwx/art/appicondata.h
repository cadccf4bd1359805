// The bytes of the program icon's PNG, compiled into the program.
#pragma once

#include <cstddef>

const unsigned char* AppIconPngData();
size_t AppIconPngSize();
