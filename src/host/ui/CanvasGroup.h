#pragma once
// Alpha and input switches for a whole subtree (a window fades through it).
// Template fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
#include "host/scene/Component.h"

namespace host {

class GameObject;

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup &other) = default;
    ~CanvasGroup() override;
    const char *TypeName() const override { return "CanvasGroup"; }
    void ReadFields(TemplateFields &f) override;

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool interactable = true;   // false: buttons below do not click (they still block)
    bool blocksRaycasts = true; // false: the pointer passes through the whole subtree
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on `object` and its ancestors
    // (stopping after a group that ignores its parents).
    static float GroupAlpha(const GameObject *object);
    // Whether the groups above allow hits / interaction.
    static bool GroupBlocksRaycasts(const GameObject *object);
    static bool GroupInteractable(const GameObject *object);

private:
    float m_alpha = 1.0f;
};

} // namespace host
