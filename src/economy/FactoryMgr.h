#pragma once
// FactoryMgr: lifecycle only so far; start-up and the frame driver call it.
// The current world and the total income are what the meta systems read.
#include "framework/Singleton.h"

class FactoryMgr : public Singleton<FactoryMgr> {
public:
    // Lifecycle
    void Init();
    void Update();

    // Current world (stored under CUR_WORLD_ID_KEY) and total income per second
    int CurWorldID() const { return m_curWorldID; }
    void SetCurWorldID(int worldID);
    double FactorysPerSecondIncome() const { return m_factorysPerSecondIncome; }

private:
    int m_curWorldID = 100;
    double m_factorysPerSecondIncome = 0;
};
