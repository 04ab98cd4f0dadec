/*
 * Wraps one cloned point row and switches the row and its completion mark on or off. The mark may
 * be missing, but the row itself must not be null, as Show and Clear use it unchecked.
 */
#include "ui/windows/NewWorldPoint.h"

#include "host/scene/GameObject.h"
#include "host/ui/Image.h"
#include "ui/ChildPath.h"

namespace {
constexpr ChildPath<host::Image> IMG_YES{"yes"};
} // namespace

std::span<const ChildControl> NewWorldPoint::ChildControls() {
    static const ChildControl controls[] = {IMG_YES};
    return controls;
}

NewWorldPoint::NewWorldPoint(host::GameObject *itemGO) : ItemGO(itemGO) { imgYes = IMG_YES.Bind(itemGO); }

void NewWorldPoint::Show(bool achieve) {
    if (imgYes != nullptr) {
        imgYes->GetGameObject()->SetActive(achieve);
    }
    ItemGO->SetActive(true);
}

void NewWorldPoint::Clear() { ItemGO->SetActive(false); }
