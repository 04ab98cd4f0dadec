#pragma once
// The three bonuses the flying box offers.
enum class FlyRewardType { Coin = 0, AutoCollect = 1, Boost = 2 };
