// The frame's three transformation commands up to the job: a fresh object
// of the command's kind with the stored settings, its dialog, and for the
// expression calculator the compiled expressions.
#pragma once

#include <memory>

#include "commands/commandids.h"

class ConfigData;
class DoMathBase;
class wxWindow;

// Asks for the transformation of a command (ID_CMD_TRANSFORM, ID_CMD_ROTATE
// or ID_CMD_EXPRESSION): the object to run, or null
// when the user cancelled or the expressions do not compile (the user was
// told, "Expression error"). hasSelection: the editor has a selection.
std::shared_ptr<DoMathBase> AskTransformation(int command, ConfigData* settings, wxWindow* parent, bool hasSelection);
