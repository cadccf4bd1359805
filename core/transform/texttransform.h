// A transformation run over a range of lines of a program's text: the one
// routine behind the editor's transformation job and brelvo-transform.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

class DoMathBase;

// Where each line of a text starts; lines end at "\n", "\r\n" or a lone
// "\r" (as the editor counts them). A text ending with a line end has an
// empty last line after it, as in the editor.
std::vector<size_t> LineStarts(std::string_view text);

struct TextTransformResult {
    enum Status {
        DONE,
        STOPPED,
        FAILED, // a line failed (an expression, a result that is no finite number): see error*
    };
    Status status = DONE;
    size_t start = 0; // the range in the original text: [start, end)
    size_t end = 0;
    int lines = 0;     // lines in the range
    std::string text;  // the range transformed (DONE only)
    int errorLine = 0; // 1-based line of the document
    std::string errorMessage;
    int errorPosition = 0; // in the expression text, or -1

    // The whole program with the range replaced by the transformed text.
    std::string WholeText(std::string_view original) const;
};

// Transforms lines firstLine..lastLine (0-based, inclusive, clamped to the
// text) with math, line by line from the first; unchanged lines are copied
// as they are. stop, when given, is looked at before each line.
TextTransformResult TransformText(std::string_view text, int firstLine, int lastLine, DoMathBase& math,
                                  const std::atomic<bool>* stop = nullptr);
