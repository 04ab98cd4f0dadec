/*
 * Vets an amount without paying it; the caller adds it to the wallet.
 */
#include "ui/RewardGuard.h"

#include "economy/CurrencyMgr.h"
#include "host/Log.h"

#include <cmath>
#include <string>

bool RewardGuard::CanPay(double amount, std::string_view what) {
    // Zero passes; NaN and negatives do not. 1e308 added to 1e308 gold overflows to infinity and
    // is refused.
    if (std::isfinite(amount) && amount >= 0 && std::isfinite(CurrencyMgr::Instance().Gold() + amount)) {
        return true;
    }
    host::Log::Error(std::string(what) + ": reward " + std::to_string(amount) +
                     " is not payable; nothing paid");
    return false;
}
