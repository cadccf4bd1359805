// The tip shown while a code is typed, before any value is there to
// describe: after a G or M code and a blank in a G-code line, the code's
// description with the words it takes; after a GCMC name and "(", the
// description of that name.
#pragma once

#include <map>
#include <string>

// textBeforeCaret: the caret's line up to the caret (UTF-8). The tip's text,
// "G83: ..." with the description's lines, or empty when no tip applies: the
// text does not end in a code and a blank, the code is in a comment, it has
// no description or its description takes no words. In the description a
// word written with its letter ("Q=%q") shows as "Q=…", any other
// placeholder as its upper-case letter.
std::string GCodeTypingTip(const std::map<int, std::string>& templates, const std::string& textBeforeCaret);

// The description of the name before a final "(" ("arc_cw(" gives
// "arc_cw: ..."); empty when there is none.
std::string GcmcTypingTip(const std::map<std::string, std::string>& descriptions, const std::string& textBeforeCaret);
