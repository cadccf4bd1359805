/*
 * Hides items of a sizer by their total size. When everything fits, only the overflow item is
 * hidden. Otherwise, items that have a priority are dropped from the lowest value up until the
 * rest fits.
 */
#include "view3d/prioritylayout.h"

#include <algorithm>

std::vector<bool> priority_visibility(const std::vector<PriorityItem>& items, int available)
{
    std::vector<bool> shown(items.size(), true);
    long sum = 0;
    for (const PriorityItem& item : items)
        sum += item.size;

    if (sum <= available) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].priority == PriorityItem::OVERFLOW_ITEM)
                shown[i] = false;
        }
        return shown;
    }

    std::vector<size_t> order;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].priority != PriorityItem::NO_PRIORITY)
            order.push_back(i);
    }
    // A stable sort keeps items of equal priority in their given order. The overflow item sorts by
    // its value of 1101 like any other, so it is hidden only when every item below that value has
    // gone.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return items[a].priority < items[b].priority; });

    for (size_t k = 0; k < order.size(); ++k) {
        shown[order[k]] = false;
        sum -= items[order[k]].size;
        if (sum < available) {
            // The rest of this priority goes too.
            const int priority = items[order[k]].priority;
            // Finishes the priority that brought the sum under the length, so a priority is never
            // half hidden.
            for (size_t m = k + 1; m < order.size() && items[order[m]].priority == priority; ++m)
                shown[order[m]] = false;
            break;
        }
    }
    return shown;
}
