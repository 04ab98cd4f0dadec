#pragma once
// A group of tips with its own timer: it picks a tip when due and announces it
// with ShowTip. curShowCount counts its tips announced and not yet closed.
#include "meta/TipInfo.h"

#include <memory>
#include <vector>

class TipGroup {
public:
    virtual ~TipGroup() = default;

    // Lifecycle
    virtual void Init() {
        InitDic();
        InitMsg();
    }
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitDic() = 0;
    // Per-frame step with the frame's game time.
    virtual void m_Update(float deltaTime) = 0;
    // Announces one usable tip chosen uniformly (none usable: nothing happens).
    virtual void RandomTip();
    // Tips announced (+1) or closed (-1); never below zero.
    virtual void ChangeShowCount(int count);

    const std::vector<std::unique_ptr<TipInfo>> &InfoList() const { return infoList; }
    int curShowCount = 0;
    int maxShowCount = 2;

protected:
    std::vector<std::unique_ptr<TipInfo>> infoList;
};
