/*
 * Splits the text at its line ends and clamps the requested range to the lines that exist. Each
 * line, together with its line end, is handed to DoMathBase::TransformLine, and either the rebuilt
 * text or the unchanged line is collected. A stop request or a TransformError ends the run at once
 * and drops the partial text, so a DONE result always holds the whole range.
 */
#include "transform/texttransform.h"

#include <algorithm>

#include "transform/domathbase.h"
#include "transform/transformerror.h"

std::vector<size_t> LineStarts(std::string_view text)
{
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i) {
        // A "\r\n" pair counts once because the "\r" is skipped and the "\n" ends the line; for
        // example, "a\r\nb\n" gives starts 0, 3 and 5.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\n' || text[i] == '\r')
            starts.push_back(i + 1);
    }
    return starts;
}

std::string TextTransformResult::WholeText(std::string_view original) const
{
    std::string whole;
    whole.reserve(original.size() + text.size());
    whole.append(original.substr(0, start));
    whole += text;
    // std::min guards against an original text shorter than the range end.
    whole.append(original.substr(std::min(end, original.size())));
    return whole;
}

TextTransformResult TransformText(std::string_view text, int firstLine, int lastLine, DoMathBase& math,
                                  const std::atomic<bool>* stop)
{
    const std::vector<size_t> starts = LineStarts(text);
    const int lineCount = int(starts.size());
    // LineStarts always returns at least one start, so lineCount - 1 is never negative, even for
    // an empty text.
    firstLine = std::clamp(firstLine, 0, lineCount - 1);
    lastLine = std::clamp(lastLine, firstLine, lineCount - 1);

    TextTransformResult result;
    result.start = starts[firstLine];
    // The range runs to the start of the following line, so it includes the last line's line end.
    result.end = lastLine + 1 < lineCount ? starts[lastLine + 1] : text.size();
    result.lines = lastLine - firstLine + 1;
    std::string rebuilt;
    for (int line = firstLine; line <= lastLine; ++line) {
        if (stop && stop->load()) {
            result.status = TextTransformResult::STOPPED;
            result.text.clear();
            return result;
        }
        const size_t from = starts[line];
        const size_t to = line + 1 < lineCount ? starts[line + 1] : text.size();
        const std::string_view lineText = text.substr(from, to - from);
        try {
            if (math.TransformLine(lineText, rebuilt))
                result.text += rebuilt;
            else
                result.text.append(lineText);
        } catch (const TransformError& error) {
            result.status = TextTransformResult::FAILED;
            result.text.clear();
            result.errorLine = line + 1;
            result.errorMessage = error.what();
            result.errorPosition = error.Position();
            return result;
        }
    }
    return result;
}
