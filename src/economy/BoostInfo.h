#pragma once
// One backpack slot of boost items (one per boost table row): how many the
// player owns, stored at every change.
#include "framework/SaveKeys.h"

#include <string_view>

class RefBoost;

class BoostInfo {
public:
    static constexpr std::string_view BOOST_BACKPACK_KEY = SaveKeys::BOOST_BACKPACK;

    explicit BoostInfo(const RefBoost *row);

    // Items owned; setting stores and sends BoostBackpackChange.
    int BoostBackpack() const { return m_boostBackpack; }
    void SetBoostBackpack(int value);

    // Uses `count` items (extends the boost's timer); more than owned logs and changes nothing.
    void Use(int count);
    // One more item; showTip has no effect.
    void Add(bool showTip);

    const RefBoost *refBoost = nullptr;
    int index = 0;

private:
    int m_boostBackpack = 0;
};
