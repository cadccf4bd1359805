// The frame's three transformation commands up to the job: a fresh object
// of the command's kind with the stored settings, its dialog, and for the
// expression calculator the compiled expressions.
#pragma once

#include <memory>

class ConfigData;
class DoMathBase;
class wxWindow;

// Commands of the "&Tools" menu.
enum TransformCommand {
    ID_CMD_TRANSFORM = 6020,  // arithmetic, "Transform..."
    ID_CMD_ROTATE = 6021,     // "Rotate..."
    ID_CMD_EXPRESSION = 6022, // the expression calculator
};

// Asks for the transformation of a command: the object to run, or null
// when the user cancelled or the expressions do not compile (the user was
// told, "Expression error"). hasSelection: the editor has a selection.
std::shared_ptr<DoMathBase> AskTransformation(int command, ConfigData* settings, wxWindow* parent, bool hasSelection);
