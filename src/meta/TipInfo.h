#pragma once
// One tip that a tip group can announce on the side of the main screen.
// Use() marks it announced, Recycle() hands it back when its window closes.
#include "meta/MetaEnums.h"

#include <string>

class TipInfo {
public:
    explicit TipInfo(TipType type) : tipType(type) {}
    virtual ~TipInfo() = default;

    // Announce and hand back
    virtual void Use() { canUse = false; }
    virtual void Recycle() { canUse = true; }
    // Per-frame step (cooldowns)
    virtual void m_Update(float deltaTime) { (void)deltaTime; }
    // Sprite of the side button (isBtnIcon) or of the tip's window.
    virtual std::string GetIconStr(bool isBtnIcon, int factoryID) const;

    TipType tipType;
    bool canUse = true;
};
