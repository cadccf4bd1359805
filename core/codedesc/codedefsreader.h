// Readers of the two code-description files, "code_defs.ini" (G-code) and
// "gcmc_code_defs.ini" (GCMC). Both are UTF-8 text read line by line, at most
// 511 characters at a time (a longer line comes in pieces), with one or two
// carriage returns or line feeds removed from the end of each piece. A "|" in
// a text stands for a line feed.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <string_view>

// Template keys of the G-code descriptions.
enum {
    GCODE_KEY_MCODE_BASE = 1000, // M3 -> 1003; a G code is its value times ten
    GCODE_KEY_AXIS_WORDS = 2001, // A, B, C, X, Y, Z
    GCODE_KEY_SPINDLE_WORD = 2002,
    GCODE_KEY_FEED_WORD = 2003,
    GCODE_KEY_OWORD_BASE = 3000, // O-word keywords: "Osub" -> 3001, "Owhile" -> 3005 (base + kind)
};

// The template key of a "code_defs.ini" key ("G38.2" -> 382, "m3" -> 1003,
// "X" -> 2001, "S" -> 2002, "F" -> 2003, "Owhile" -> 3005), or -1 when the
// line is not an entry.
int GCodeTemplateKey(std::string_view key);

// "key=template" lines; a later key replaces an earlier one.
std::map<int, std::string> ReadGCodeTemplates(std::istream& in);
// An unreadable file gives an empty map.
std::map<int, std::string> ReadGCodeTemplatesFile(const std::string& path);

// "name=text" starts a description; a following line without "=" (or whose
// first "=" is written "\=") continues it on a new line.
std::map<std::string, std::string> ReadGcmcDescriptions(std::istream& in);
std::map<std::string, std::string> ReadGcmcDescriptionsFile(const std::string& path);
