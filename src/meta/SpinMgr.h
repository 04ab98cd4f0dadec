#pragma once
// The lucky wheel: its slices in table order and the weighted draw. Every
// spin is paid for with a rewarded ad by the window; nothing is stored.
// A component on a scene object, like the other scene-bound singletons.
#include "framework/SingletonMonoBehavior.h"
#include "meta/SpinInfo.h"

#include <vector>

class SpinMgr : public SingletonMonoBehavior<SpinMgr> {
public:
    // Lifecycle
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Draws a slice by weight and returns its Index; 0 when nothing can be drawn.
    int GetSpinIndex() const;
    // The slice with that Index, or null.
    const SpinInfo *GetSpinInfo(int index) const;

    const std::vector<SpinInfo> &InfoList() const { return infoList; }
    int TotalProbability() const { return totalProbability; }

private:
    std::vector<SpinInfo> infoList;
    int totalProbability = 0;
};
