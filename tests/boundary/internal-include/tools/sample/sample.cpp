// A tool that reaches into the interpreter: the boundary check refuses it.
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/internal/flowcontroller.h"
