#pragma once
// Which wallet a reward or a flying-coin effect concerns.

enum class CurrencyType {
    Cash = 0,
    Diamond = 1,
};
