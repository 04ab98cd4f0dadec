/*
 * Fills the shop's boost section by giving the base class an item type and a factory that wraps
 * each row object in a BoostView.
 */
#include "ui/windows/BoostGroup.h"

#include "ui/windows/BoostView.h"

void BoostGroup::RefreshList() {
    Fill(ItemType::Boost, [](host::GameObject *row) { return std::make_unique<BoostView>(row); });
}
