/*
 * Space-separated keyword lists kept as constant strings for the lexers. Each list is a single
 * literal, so a word is added by extending the string. The sets are independent of one another, so
 * a word such as abs can appear in more than one.
 */
#include "prefs/keywordsets.h"

const char* const kGCodeFunctionKeywords = "abs acos asin atan cos exp fix fup ln round sin sqrt tan exists";

// Adjacent literals are joined, so every fragment but the last must end with a space, or two words
// would run together.
const char* const kGcmcFunctionKeywords =
    "abs acos asin atan atan_xy atan_xz atan_yz ceil comment cos count delete error exp "
    "fixpos_restore fixpos_set fixpos_store floor head insert isangle isconst isdefined isdeg "
    "isdistance isdxf isfloat isgcode isinch isint ismm ismodemm isnone israd isrelative "
    "isscalar isstring issvg isundef isvector isvectorlist layer layerstack length literal "
    "log10 log2 loge message normalize pause pi plane position pow relocate reverse rootate_xy "
    "rootate_xz rootate_yz round scale sign sin sqrt svg_closepath tail tan to_chr to_deg "
    "to_distance to_float to_in to_inch to_int to_mm to_native to_none to_rad to_string "
    "to_val typeset undef warning arc_ccw arc_ccw_r arc_cw arc_cw_r circle_ccw circle_ccw_r "
    "circle_cw circle_cw_r coolant drill dwell feedmode feedrate fixpos_restore fixpos_store "
    "goto goto_r move move_r pathmode pause plane spindle spindlespeed toolchange rotate_xy "
    "rotate_xz rotate_yz";

const char* const kGcmcStatementKeywords =
    "function for foreach do while if elif else break continue return include local repeat const";

const char* const kGcmcUnitKeywords = "mm mil in deg rad";

const char* const kJsonKeywords = "true false title description default examples";
