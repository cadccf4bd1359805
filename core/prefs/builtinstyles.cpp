/*
 * Supplies the editor's fallback data when no preference file provides it: the four file types,
 * the styles of each file-type kind, and the theme list as JSON text. Style and Type fill a
 * StyleInfo or FileTypeInfo field by field. The public functions return new vectors on each call,
 * so callers may change what they get. BuiltinStyles gives styles keyed by the lexer's style
 * numbers, and the theme text names, for each type name, the style file a theme uses.
 */
#include "prefs/builtinstyles.h"

#include "prefs/keywordsets.h"

namespace {

// The background defaults to an empty text and keywords to null, so most entries give only a
// number, a foreground and bold.
StyleInfo Style(int number, const char* fclr, bool bold = false, const char* keywords = nullptr, const char* bclr = "")
{
    StyleInfo s;
    s.styleNumber = number;
    s.fclr = fclr;
    s.bclr = bclr;
    s.bold = bold;
    s.keywords = keywords;
    return s;
}

FileTypeInfo Type(const char* name, const char* extensions, int kind, int lexer)
{
    FileTypeInfo t;
    t.name = name;
    t.extensions = extensions;
    t.kind = kind;
    t.lexer = lexer;
    return t;
}

} // namespace

std::vector<FileTypeInfo> BuiltinFileTypes()
{
    // Listed in the order of FileTypeKind, so each type's index equals its kind (ALL 0 ... JSON
    // 3); styleFile stays empty and loaded stays false.
    return {
        Type("ALL", "*.*", FILETYPE_ALL, LEXER_NONE),
        Type("GCODE", "*.ngc; *.nc; *.cnc", FILETYPE_GCODE, LEXER_GCODE),
        Type("GCMC", "*.gcmc", FILETYPE_GCMC, LEXER_GCMC),
        Type("JSON", "*.json", FILETYPE_JSON, LEXER_JSON),
    };
}

std::vector<StyleInfo> BuiltinStyles(int kind)
{
    const bool bold = true;
    switch (kind) {
    case FILETYPE_ALL:
        // Plain text is black on a white background; apart from the JSON error style, it is the
        // only entry here with a background.
        return {Style(0, "BLACK", false, nullptr, "WHITE")};
    case FILETYPE_GCODE:
        return {
            Style(0, "#999999"),        Style(1, "#85a57c"),
            Style(2, "#85a57c"),        Style(3, "#55aadd", bold),
            Style(4, "#55aadd", bold),  Style(5, "#ee6677", bold),
            Style(6, "#ee6677", bold),  Style(7, "#bbbbbb", bold),
            Style(8, "#ee6677", bold),  Style(9, "#ee6677", bold, kGCodeFunctionKeywords),
            Style(10, "#999999", bold), Style(11, "#999999"),
        };
    case FILETYPE_GCMC:
        return {
            Style(0, "#999999"),
            Style(1, "#85a57c"),
            Style(2, "#85a57c"),
            Style(3, "#999999", bold),
            Style(4, "#bbbbbb", bold),
            Style(5, "#999999", bold),
            Style(6, "#ffbb44"),
            Style(7, "#55aadd", bold, kGcmcFunctionKeywords),
            Style(8, "#5cd08d", bold, kGcmcStatementKeywords),
            Style(9, "#999999", bold, kGcmcUnitKeywords),
            Style(10, "#ee6677", bold),
        };
    case FILETYPE_JSON:
        // Style numbers of the editing component's JSON lexer: 0 default,
        // 1 number, 2 string, 3 unclosed string, 4 property name, 5 escape
        // sequence, 6 line comment, 7 block comment, 8 operator, 9 URI,
        // 10 compact IRI, 11 keyword, 12 JSON-LD keyword, 13 error.
        return {
            Style(0, "WHITE"),
            Style(1, "#ee6677", bold),
            Style(2, "#84e484", bold),
            Style(3, "#84e484", bold),
            Style(4, "#55aadd", bold),
            Style(5, "#84e484", bold),
            Style(6, "#84e484"),
            Style(7, "#84e484"),
            Style(8, "#ffffff", bold),
            Style(9, "#ee6677", bold),
            Style(10, "#ee6677", bold),
            Style(11, "#ffbb44", bold, kJsonKeywords),
            Style(12, "#ffbb44", bold, kJsonKeywords),
            Style(13, "#FF0000", bold, nullptr, "RED"),
        };
    // Any other kind gets a single entry, style 0 in white text.
    default:
        return {Style(0, "WHITE")};
    }
}

const char* BuiltinThemesJson()
{
    // Each theme maps "window_colors" and every type name of BuiltinFileTypes to a file name;
    // "nameru" holds a second, escaped name.
    return R"({"themes": [
        {"id": "BLACK", "name": "Dark", "nameru": "\u0422\u0451\u043c\u043d\u0430\u044f",
         "window_colors": "black_window_colors.json", "ALL": "black_text.json",
         "GCODE": "black_gcode.json", "GCMC": "black_gcmc.json", "JSON": "black_json.json"},
        {"id": "WHITE", "name": "Light", "nameru": "\u0421\u0432\u0435\u0442\u043b\u0430\u044f",
         "window_colors": "white_window_colors.json", "ALL": "white_text.json",
         "GCODE": "white_gcode.json", "GCMC": "white_gcmc.json", "JSON": "white_json.json"}
    ]})";
}
