/*
 * Fills a pooled pop-up with its text, shows it and counts its life down. Either the timer or the
 * floor view's ClearData ends it, and State makes sure that it goes back to the pool once per
 * showing.
 */
#include "scene/FxEarnProxy.h"

#include "economy/BoostMgr.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "host/scene/GameObject.h"
#include "host/ui/Animator.h"
#include "host/ui/TextMesh.h"
#include "scene/FloorView.h"

#include <cstdio>

// Looked up once and kept, since the same object is shown again after pooling.
void FxEarnProxy::Bind() {
    if (!animEarn) {
        animEarn = GetGameObject()->GetComponent<host::Animator>();
    }
    if (!txtEarn) {
        txtEarn = GetGameObject()->GetComponentInChildren<host::TextMesh>(true);
    }
}

void FxEarnProxy::SetData(double gain, ::FloorView *view) {
    Bind();
    FloorView = view;
    State = ItemState::InUse;
    if (animEarn) {
        animEarn->Rewind();
    }
    m_text.assign("+");
    m_text.append(ToolMgr::Instance().ACNumToRound(gain, 3));
    float mul = BoostMgr::Instance().TotalMul();
    if (mul > 1.0f) {
        char buf[32];
        // %g drops trailing zeros: 2 prints as x2 and 2.5 as x2.5.
        std::snprintf(buf, sizeof buf, "\nx%g", static_cast<double>(mul));
        m_text.append(buf);
    }
    if (txtEarn) {
        txtEarn->SetText(m_text);
    }
    m_left = LIFE_TIME;
    GetGameObject()->SetActive(true);
}

void FxEarnProxy::Update(float dt) {
    if (State != ItemState::InUse) {
        return;
    }
    m_left -= dt;
    if (m_left <= 0) {
        ClearData();
    }
}

void FxEarnProxy::ClearData() {
    if (State == ItemState::None) {
        return;
    }
    State = ItemState::None;
    ObjectPool::Instance().Recycle(GetGameObject(), true);
    if (FloorView) {
        ::FloorView *view = FloorView;
        // Cleared before the call, so a pooled proxy holds no link to its last floor.
        FloorView = nullptr;
        view->HideEarn(this);
    }
}
