#pragma once
// One item riding a floor's belt from the animal to the grinder. Items are
// pooled per factory and never freed: on arrival an item announces itself and
// goes back to the pool, keeping its SID for life.
#include "economy/ItemState.h"
#include "refdata/RefEnums.h"

#include <string>

class FloorInfo;

class ProductInfo {
public:
    explicit ProductInfo(std::string sid);

    // Life on a belt: SetData puts the item at the start of the floor's belt;
    // Update moves it (speedMul = conveyor multiplier x factory speed);
    // ClearData takes it off the belt and back to the pool.
    void SetData(::FloorInfo *floor);
    void Update(float speedMul);
    void ClearData();
    bool IsComplete() const { return Progress >= 1.0f; }

    std::string SID;
    ItemState State = ItemState::None;
    ::FloorInfo *FloorInfo = nullptr; // the floor whose belt carries the item; null while idle
    float Progress = 0;               // travelled fraction of the belt; stays >= 1 after arrival
    ::ProductType ProductType{};
    float curTime = 0;         // seconds travelled, scaled by the speed multiplier
    float productMoveTime = 0; // seconds for the whole belt at multiplier 1
};
