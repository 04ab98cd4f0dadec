/*
 * Fills the shared shop group with the time-warp items, making a TimeWarpView for each new row.
 */
#include "ui/windows/TimeWarpGroup.h"

#include "ui/windows/TimeWarpView.h"

void TimeWarpGroup::RefreshList() {
    Fill(ItemType::TimeWarp, [](host::GameObject *row) { return std::make_unique<TimeWarpView>(row); });
}
