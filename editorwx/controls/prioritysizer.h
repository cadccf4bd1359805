// A box sizer that hides its less important items when its length is too
// small for all of them, and shows an overflow item ("...") while anything
// is hidden. Items carry their importance as PriorityData (user data of the
// sizer item); items without one are never hidden.
#pragma once

#include <wx/sizer.h>

class PriorityData : public wxObject {
public:
    // The priority of the overflow item: shown exactly while an item is hidden.
    static constexpr int OVERFLOW_ITEM = 1101;

    explicit PriorityData(int priority) : m_priority(priority) {}
    int GetPriority() const { return m_priority; }

private:
    int m_priority;
};

class PriorityBoxSizer : public wxBoxSizer {
public:
    explicit PriorityBoxSizer(int orient) : wxBoxSizer(orient) {}

    // Decides which items stay visible in the sizer's length, then lays out
    // the visible ones as a box sizer does.
    void RepositionChildren(const wxSize& minSize) override;
};
