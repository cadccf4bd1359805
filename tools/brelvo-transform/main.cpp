// brelvo-transform: transforms the numbers of a G-code program from the
// command line, exactly as the editor's Tools menu does.
//
//   brelvo-transform [--lines A-B] [--min V --max V] OPERATION [-o OUT] FILE
//
// OPERATION: arithmetic on chosen words, expressions, rotation, mirroring,
// units or line numbers.
//
// The file is read as the checker reads it (byte-order marks, UTF-16,
// code pages) and written back in the same encoding.
//
// Exit status: 0 done, 1 a line failed (an expression, a result that is no
// finite number, a division by zero, a line rotation cannot turn, one that
// cannot be mirrored or converted, a character the file's encoding cannot
// hold), 2 the command line is wrong
// or a file cannot be read or written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "brelvoversion.h"
#include "programinput.h"
#include "programsource/textencoding.h"
#include "textfile/atomicfile.h"
#include "transform/domathbase.h"
#include "transform/domathexpression.h"
#include "transform/expressionerror.h"
#include "transform/texttransform.h"
#include "transformoptions.h"

namespace {

constexpr int EXIT_EXPRESSION = 1; // a line failed
constexpr int EXIT_USAGE = 2;

const char kUsage[] = "usage: brelvo-transform [--lines A-B] [--min V --max V] OPERATION [-o OUT] FILE\n"
                      "OPERATION is one of\n"
                      "  --add V | --sub V | --mul V | --div V | --set V  with  --words LETTERS (e.g. XYF)\n"
                      "      --mul and --div scale arcs with their axes (I with X, J with Y, K with Z,\n"
                      "      R when both axes of the arc's plane); --no-arc-scale leaves them\n"
                      "  --expr L=EXPRESSION   (repeatable; L is X, Y or Z)\n"
                      "  --rotate DEGREES [--plane XY|YZ|XZ] [--centre X,Y,Z]\n"
                      "  --mirror X|Y [--centre X,Y]   mirrors the X (or Y) values about the centre's\n"
                      "      X (or Y), default 0; G2/G3 and G41/G42 swap, I (or J) mirrored\n"
                      "  --units mm|inch   converts the program to those units: G20/G21 swap, X Y Z U V\n"
                      "      W I J K R Q and F (not in G93) converted; A B C P S T H D L N kept\n"
                      "  --renumber START,STEP [--number-all]   renumbers the N words; --number-all\n"
                      "      gives every line with code one (O-word lines and comments never)\n"
                      "  --   the next argument is the FILE, even if it starts with -\n"
                      "Writes the whole program with lines A..B (1-based, inclusive; default all)\n"
                      "transformed to standard output, or replaces OUT (which may be FILE) with it.\n"
                      "Results are clamped to [--min, --max] (default -1000000..1000000; only for\n"
                      "the arithmetic and --expr) and written in plain decimals (6 in mm, 7 in inch);\n"
                      "words that do not change keep their text. Exit 0 done, 1 a line failed (an\n"
                      "expression, a result that is no finite number, a division by zero, a line\n"
                      "that cannot be rotated, mirrored or converted), 2 usage or file error.\n";

int UsageError(const std::string& message)
{
    fprintf(stderr, "brelvo-transform: %s\n%s", message.c_str(), kUsage);
    return EXIT_USAGE;
}

// Lines as a person counts them: a line end closes a line.
int CountLines(const std::string& text)
{
    const int starts = int(LineStarts(text).size());
    return starts - 1 + ((text.empty() || text.back() == '\n' || text.back() == '\r') ? 0 : 1);
}

void ReportLineError(int line, const std::string& message, int position)
{
    if (line > 0)
        fprintf(stderr, "Line %d: ", line);
    if (position >= 0)
        fprintf(stderr, "Error %s pos: %d\n", message.c_str(), position);
    else
        fprintf(stderr, "Error %s\n", message.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    TransformOptions options;
    std::string error;
    if (!ParseTransformOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return UsageError(error);
    if (options.help) {
        fputs(kUsage, stdout);
        return 0;
    }
    if (options.version) {
        printf("brelvo-transform %s\n", BRELVO_VERSION_TEXT);
        return 0;
    }

    std::string bytes, reason;
    if (!ReadProgramBytes(options.file, bytes, reason)) {
        fprintf(stderr, "brelvo-transform: cannot read %s: %s\n", options.file.c_str(), reason.c_str());
        return EXIT_USAGE;
    }
    const DecodedText decoded = DecodeFileBytes(std::string_view(bytes));
    const std::string& text = decoded.text;
    const int lines = CountLines(text);
    if (options.firstLine > lines && !(options.firstLine == 1 && lines == 0)) {
        fprintf(stderr, "brelvo-transform: %s has %d lines\n", options.file.c_str(), lines);
        return EXIT_USAGE;
    }
    const int lastLine = options.lastLine == 0 || options.lastLine > lines ? lines : options.lastLine;

    std::unique_ptr<DoMathBase> math = MakeTransformation(options);
    if (auto* expression = dynamic_cast<DoMathExpression*>(math.get())) {
        try {
            expression->Compile();
        } catch (const ExpressionError& e) {
            ReportLineError(0, e.what(), e.Position());
            return EXIT_EXPRESSION;
        }
    }

    std::string result = bytes;
    if (lines > 0) {
        const TextTransformResult done = TransformText(text, options.firstLine - 1, lastLine - 1, *math);
        if (done.status == TextTransformResult::FAILED) {
            ReportLineError(done.errorLine, done.errorMessage, done.errorPosition);
            return EXIT_EXPRESSION;
        }
        const std::string whole = done.WholeText(text);
        size_t failedAt = 0;
        if (whole != text && !EncodeFileBytes(whole, decoded.encoding, result, &failedAt)) {
            ReportLineError(
                LineAtOffset(whole, failedAt),
                "The result cannot be written in the file's encoding " + EncodingShownName(decoded.encoding), -1);
            return EXIT_EXPRESSION;
        }
    }

    if (options.output.empty()) {
        if (fwrite(result.data(), 1, result.size(), stdout) != result.size() || fflush(stdout) != 0) {
            fprintf(stderr, "brelvo-transform: cannot write the standard output: %s\n", strerror(errno));
            return EXIT_USAGE;
        }
        return 0;
    }
    if (!WriteFileAtomically(options.output, result, &error)) {
        fprintf(stderr, "brelvo-transform: cannot write %s: %s\n", options.output.c_str(), error.c_str());
        return EXIT_USAGE;
    }
    return 0;
}
