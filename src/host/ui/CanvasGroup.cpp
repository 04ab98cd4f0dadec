/*
 * Answers what alpha, hit and interaction settings apply to an object by walking from it up
 * through its ancestors. The three static queries share one walker and differ only in what they
 * collect.
 */
#include "host/ui/CanvasGroup.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/TweenRunner.h"

namespace host {

// Ends the tweens registered against this group before its memory goes away.
CanvasGroup::~CanvasGroup() { TweenRunner::Main().KillTarget(this); }

void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// The callback returns false to stop early. A disabled group is skipped entirely, its
// ignoreParentGroups included; an enabled one is applied first and only then ends the walk.
template <class F> void ForEachGroup(const GameObject *object, F &&f) {
    for (const GameObject *o = object; o != nullptr; o = o->Parent()) {
        auto *group = o->GetComponent<CanvasGroup>();
        if (group != nullptr && group->Enabled()) {
            if (!f(*group) || group->ignoreParentGroups) {
                return;
            }
        }
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject *object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup &g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject *object) {
    bool blocks = true;
    // The assignment is also the return value, so the first group that says false settles the
    // answer.
    ForEachGroup(object, [&](const CanvasGroup &g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::GroupInteractable(const GameObject *object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup &g) { return on = g.interactable; });
    return on;
}

} // namespace host

namespace host {

void CanvasGroup::ReadFields(TemplateFields &f) {
    float alpha = m_alpha;
    // Goes through SetAlpha so template values are clamped to 0..1 too.
    if (f.Get("alpha", alpha)) {
        SetAlpha(alpha);
    }
    f.Get("interactable", interactable);
    f.Get("blocksRaycasts", blocksRaycasts);
    f.Get("ignoreParentGroups", ignoreParentGroups);
}

} // namespace host
