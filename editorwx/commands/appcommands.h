// Menu command ids of the main frame that the welcome page, the folders
// pane and the dialogs post to it, and the folders pane's own commands,
// which the frame passes on to the pane.
#pragma once

enum AppCommand {
    ID_CMD_ABOUT = 5014,
    ID_CMD_RECENT_FILE_FIRST = 5050, // 5050 + j opens recent file j
    ID_CMD_RECENT_FILE_LAST = 5059,
    ID_CMD_OPEN_FILE = 6012,
    ID_CMD_NEW_GCODE = 6013,
    ID_CMD_NEW_GCMC = 6014,
    ID_CMD_PREFERENCES = 6015,
    ID_CMD_CHECK_UPDATES = 6017,
    ID_CMD_FEEDBACK = 6031,    // web site "#contacts"
    ID_CMD_GCMC_HELP = 6032,   // web site "/gcmchelp"
    ID_CMD_GCODE_HELP = 6033,  // web site "/gcodehelp"
    ID_CMD_MANUAL = 6034,      // the offline user manual
    ID_CMD_WEBSITE = 6035,     // web site home page
    ID_CMD_EDITOR_HELP = 6036, // web site "/editorhelp"
    ID_CMD_WELCOME = 6037,
    ID_CMD_TOGGLE_FOLDERS = 6038, // show or hide the folders pane

    // The folders pane's commands (context menu of its tree).
    ID_DIR_OPEN = 6106,
    ID_DIR_NEW_GCODE = 6107,
    ID_DIR_NEW_GCMC = 6108,
    ID_DIR_RENAME = 6109,
    ID_DIR_DELETE = 6110,
    ID_DIR_REMOVE_FOLDER = 6111,
    ID_DIR_OPEN_FOLDER = 6112,
};
