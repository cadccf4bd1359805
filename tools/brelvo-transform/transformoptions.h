// The command line of brelvo-transform and the transformation it asks for.
#pragma once

#include <memory>
#include <string>
#include <vector>

class DoMathBase;

struct TransformOptions {
    int firstLine = 1; // 1-based, inclusive
    int lastLine = 0;  // 0: to the end
    bool hasLimits = false;
    double minValue = 0.0;
    double maxValue = 0.0;

    enum Kind { NONE, SIMPLE, EXPRESSION, ROTATE, MIRROR, UNITS, RENUMBER } kind = NONE;
    int operation = 0; // SIMPLE: DoMathSimple::Operation
    double operand = 0.0;
    std::vector<int> letters;                             // SIMPLE: IndexParam slots
    std::vector<std::pair<int, std::string>> expressions; // EXPRESSION
    double angle = 0.0;                                   // ROTATE, degrees
    int plane = 1;
    double centre[3] = {0.0, 0.0, 0.0}; // ROTATE: X,Y,Z; MIRROR: X,Y
    bool scaleArcs = true;              // SIMPLE
    int mirrorAxis = 0;                 // MIRROR: DoMathMirror::Axis
    bool toInch = false;                // UNITS
    long long start = 10, step = 10;    // RENUMBER
    bool numberAll = false;             // RENUMBER

    std::string output; // empty: standard output
    std::string file;
    bool help = false;
    bool version = false;
};

// Reads the arguments; false with a message in error when they are wrong.
bool ParseTransformOptions(const std::vector<std::string>& args, TransformOptions& options, std::string& error);

// The transformation the options describe, limits set, not yet compiled.
std::unique_ptr<DoMathBase> MakeTransformation(const TransformOptions& options);
