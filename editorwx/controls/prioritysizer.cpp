/*
 * A box sizer that, before laying out, hides and shows its children by priority so that the ones
 * shown fit its current length along the sizer's direction.
 */
#include "controls/prioritysizer.h"

#include <vector>

#include "view3d/prioritylayout.h"

void PriorityBoxSizer::RepositionChildren(const wxSize& minSize)
{
    const bool horizontal = GetOrientation() == wxHORIZONTAL;
    auto major = [horizontal](const wxSize& s) { return horizontal ? s.x : s.y; };

    std::vector<PriorityItem> items;
    items.reserve(GetChildren().size());
    for (wxSizerItem* item : GetChildren()) {
        item->CalcMin(); // hidden items are measured too
        PriorityItem p;
        p.size = major(item->GetMinSizeWithBorder());
        // Items without PriorityData keep PriorityItem's default priority.
        if (auto* data = dynamic_cast<PriorityData*>(item->GetUserData()))
            p.priority = data->GetPriority();
        items.push_back(p);
    }

    // One flag per child, in the same order as the items, chosen for the sizer's present length.
    const std::vector<bool> shown = priority_visibility(items, major(m_size));
    bool changed = false;
    size_t i = 0;
    for (wxSizerItem* item : GetChildren()) {
        // Only items whose visibility differs are toggled, and changed records whether the minimum
        // size must be computed again.
        if (item->IsShown() != shown[i]) {
            item->Show(shown[i]);
            changed = true;
        }
        ++i;
    }
    // The free space to share depends on what is shown now.
    wxBoxSizer::RepositionChildren(changed ? CalcMin() : minSize);
}
