// Which items of a priority box sizer stay visible in the length it has:
// when the items do not fit, the least important are hidden first, a whole
// priority at a time; the overflow item ("...") is shown exactly while
// something is hidden.
#pragma once

#include <vector>

struct PriorityItem {
    static constexpr int NO_PRIORITY = -1; // never hidden
    static constexpr int OVERFLOW_ITEM = 1101;

    int size = 0; // minimum size along the sizer's orientation, borders included
    int priority = NO_PRIORITY;
};

// One flag per item, true = shown.
std::vector<bool> priority_visibility(const std::vector<PriorityItem>& items, int available);
