/*
 * Moves a belt item by accumulating scaled frame time until it covers the floor's move time, then
 * announces the arrival and releases the item.
 */
#include "economy/ProductInfo.h"

#include "economy/FloorInfo.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "refdata/RefFloor.h"

ProductInfo::ProductInfo(std::string sid) : SID(std::move(sid)) {}

void ProductInfo::SetData(::FloorInfo *floor) {
    FloorInfo = floor;
    Progress = 0;
    curTime = 0;
    productMoveTime = floor->ProductMoveTime();
    State = ItemState::InUse;
    ProductType = floor->RefFloor->ProductType;
}

void ProductInfo::Update(float speedMul) {
    if (State != ItemState::InUse || !FloorInfo) {
        return;
    }
    curTime += host::Services::Get().Time().DeltaTime() * speedMul;
    // A move time of zero or less counts as arrived at once.
    Progress = productMoveTime > 0 ? curTime / productMoveTime : 1.0f;
    if (Progress >= 1.0f) {
        curTime = 0;
        // Listeners still see the item in use and on its floor's list.
        Send::SendMsg(SendType::ProductMoveComplete,
                      {FloorInfo->RefFloor->FloorID, std::string_view(SID), this});
        // Must follow the message, whose arguments read the floor that this call sets to null.
        ClearData();
    }
}

// A repeated call is harmless, since the null floor skips the removal.
void ProductInfo::ClearData() {
    if (FloorInfo) {
        FloorInfo->RemoveProductInfo(this);
    }
    FloorInfo = nullptr;
    State = ItemState::None;
}
