#pragma once
// FxEarnProxy: the short-lived pop-up over a floor's grinder with the cash an
// item earned ("+12", and a second line "x7" while boosts multiply it). It
// returns to its pool after 2 s.
#include "economy/ItemState.h"
#include "host/scene/Component.h"

#include <string>

namespace host {
class Animator;
class TextMesh;
} // namespace host

class FloorView;

class FxEarnProxy : public host::ComponentOf<FxEarnProxy> {
public:
    static constexpr float LIFE_TIME = 2.0f;

    const char *TypeName() const override { return "FxEarnProxy"; }

    void SetData(double gain, ::FloorView *view);
    // Back to the pool; the floor view forgets it.
    void ClearData();
    const std::string &Text() const { return m_text; }

    host::Animator *animEarn = nullptr;
    host::TextMesh *txtEarn = nullptr;
    ItemState State = ItemState::None;
    ::FloorView *FloorView = nullptr;

protected:
    void Update(float dt) override;

private:
    void Bind();
    float m_left = 0;
    std::string m_text; // reused text buffer
};
