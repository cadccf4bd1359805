// Placeholder until the arc geometry lands.
#include "arcgeometry.h"
