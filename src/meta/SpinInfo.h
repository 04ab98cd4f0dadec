#pragma once
// One slice of the spin wheel: what it is worth and paying it out.
class RefSpin;

class SpinInfo {
public:
    explicit SpinInfo(const RefSpin *ref) : refSpin(ref) {}

    // Diamonds, seconds of income as cash, or 1 for an item slice.
    double GetRewardValue() const;
    // Pays the slice: diamonds or cash; an item slice pays nothing.
    void GetReward() const;

    const RefSpin *refSpin;
};
