#pragma once
// RewardGuard: the check every cash reward of the windows passes before it is
// paid. An amount that is not a finite number, or that would take the wallet
// past the largest finite amount (a damaged save, an absurd income), pays
// nothing and is logged instead of poisoning the wallet.
#include <string_view>

class RewardGuard {
public:
    // True when `amount` may be added to the wallet; otherwise logs "<what>: ..." and returns false.
    static bool CanPay(double amount, std::string_view what);
};
