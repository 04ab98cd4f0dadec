#pragma once
// FxCoinProxy: one reward icon (a coin or a diamond) that bursts out of a point
// and flies to its counter in the top bar. A touch collects it early, once
// the burst has ended.
#include "host/ui/PointerReceiver.h"
#include "host/ui/Tween.h"
#include "ui/ChildPath.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace host {
class Image;
}

class FxCoinProxy : public host::ComponentOf<FxCoinProxy, host::PointerReceiver> {
public:
    const char *TypeName() const override { return "FxCoinProxy"; }
    // The icon image, a child of the effect template.
    static constexpr ChildPath<host::Image> IMG_ICON{"imgIcon"};

    // Shows the icon sprite (atlas "UI") and arms the icon.
    void SetData(std::string_view iconStr);
    // Bursts from spawnPos to a point `radius` away, then flies to targetPos.
    void Spawn(const glm::vec3 &spawnPos, const glm::vec3 &targetPos, float radius);
    // Flies to the target (only after the burst); then ClearData.
    void Collect();
    // Stops, returns to the pool, hides.
    void ClearData();

    bool CanCollect() const { return canCollect; }

    host::Image *imgCoin = nullptr;
    glm::vec3 spawnPos{0.0f};
    glm::vec3 flyPos{0.0f};
    glm::vec3 targetPos{0.0f};
    host::Tween tweener;
    bool canCollect = false;
    float speed = 5.0f;
    float size = 1.0f;

    bool WantsPress() const override { return true; }
    void OnPointerDown(const host::PointerEvent &) override { Collect(); }

protected:
    void Awake() override;
};
