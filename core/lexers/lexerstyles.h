// Style numbers written by the G-code and GCMC colourers.
#pragma once

enum GCodeStyle {
    SCE_GCODE_DEFAULT = 0,
    SCE_GCODE_COMMENT_LINE = 1,
    SCE_GCODE_COMMENT = 2,
    SCE_GCODE_GWORD = 3,
    SCE_GCODE_MWORD = 4,
    SCE_GCODE_WORD = 5,
    SCE_GCODE_PARAMETER = 6,
    SCE_GCODE_NUMBER = 7,
    SCE_GCODE_AXIS = 8,
    SCE_GCODE_KEYWORD = 9,
    SCE_GCODE_OPERATOR = 10,
    SCE_GCODE_IDENTIFIER = 11,
};

enum GcmcStyle {
    SCE_GCMC_DEFAULT = 0,
    SCE_GCMC_COMMENT_LINE = 1,
    SCE_GCMC_COMMENT = 2,
    SCE_GCMC_BRACKET = 3,
    SCE_GCMC_NUMBER = 4,
    SCE_GCMC_OPERATOR = 5,
    SCE_GCMC_IDENTIFIER = 6,
    SCE_GCMC_FUNCTION = 7,
    SCE_GCMC_KEYWORD = 8,
    SCE_GCMC_UNIT = 9,
    SCE_GCMC_STRING = 10,
};

// Fold levels as the editing component stores them.
enum {
    FOLD_LEVEL_BASE = 0x400,
    FOLD_LEVEL_NUMBER_MASK = 0x0FFF,
    FOLD_LEVEL_HEADER_FLAG = 0x2000,
};
