// One word of a G-code line as the transformations see it: its letter, the
// number written after it and where that number stands in the line.
#pragma once

#include <cstddef>
#include <string>

enum MathWordState {
    WORD_UNCHANGED = 0,
    WORD_REPLACED = 1,
    WORD_ADDED = 2,
};

struct MathWord {
    int letter = -1; // IndexParam slot; -1 for a G word
    double oldValue = 0.0;
    double newValue = 0.0;
    size_t start = 0; // the old number: [start, end) of the line
    size_t end = 0;
    int state = WORD_UNCHANGED;
    // When not empty, the text written for a replaced number instead of
    // newValue (a G code keeps its leading zeros: G02 becomes G03).
    std::string text;
};
