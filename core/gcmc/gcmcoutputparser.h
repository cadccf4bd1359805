// Turns the GCMC compiler's output lines into output-pane messages: level,
// source line number and text. One parser reads one output stream, because a
// message of the compiled program may go on over several lines that carry no
// location; those lines are attached to the message they continue.
#pragma once

#include <string>

struct GcmcMessage {
    int level = 2; // 1 warning, 2 error, 3 information
    int line = -1; // source line; 0 or less: no line
    std::string text;
};

class GcmcOutputParser {
public:
    // Lines of every file are taken as lines of the user's document.
    GcmcOutputParser() = default;
    // Only messages located in userFile (the same path, or the same file
    // name) keep their line; a message located in another file (a library
    // file the program includes) gets none and says its line in its text,
    // so that nothing sends the editor to a line of the wrong document. An
    // empty userFile: no file is the user's document.
    explicit GcmcOutputParser(std::string userFile);

    // One output line, without its line end.
    GcmcMessage Parse(const std::string& line);

private:
    bool IsUserFile(const std::string& file) const;

    bool m_anyFile = true;
    std::string m_userFile;
    // The message that following lines without location continue, when the
    // last located line was one of the program's own messages.
    bool m_continuing = false;
    int m_continuedLevel = 0;
    int m_continuedLine = -1;
};

// The parts of a located line "FILE:LINE:COLUMN: KIND: TEXT". The file part
// may hold colons and blanks (and a drive letter), so the location is the
// first ":LINE:COLUMN: KIND:" with one of the compiler's kinds behind a
// non-empty file part.
struct GcmcLocatedLine {
    std::string file; // as written by the compiler
    int line = 0;
    std::string kind; // "error", "Runtime message()", ...
    std::string rest; // behind the colon that ends the kind
};

bool SplitGcmcLine(const std::string& line, GcmcLocatedLine& parts);

// The line with every control character (but a tab) and every byte that is
// not part of valid UTF-8 written as "\xNN": a compiler that writes binary
// must not write it into the pane or onto a terminal.
std::string PrintableLine(const std::string& line);
