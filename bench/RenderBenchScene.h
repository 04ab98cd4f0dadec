#pragma once
// The benchmark scene of the renderer: a factory-sized view of 300 models
// (stacked floors of boxes, belts of items, coins) under the main camera, and
// a screen of 300 widgets (buttons with labels, icons, numbers) over a dimming mask.
#include <string>

#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace bench {

// `models` and `widgets` pick the halves (both for the full scene).
inline void BuildRenderScene(host::Scene &scene, int width, int height, bool models = true,
                             bool widgets = true) {
    using namespace host;
    GameObject *cam = scene.Create("Main Camera");
    cam->AddComponent<Camera>()->isMain = true;
    cam->GetTransform().SetLocalPosition({0, 6, -16});
    cam->GetTransform().SetLocalEulerAngles({12, 0, 0});
    scene.Create("Sun")->AddComponent<Light>();
    const PrimitiveKind kinds[] = {PrimitiveKind::Box, PrimitiveKind::RoundedBox, PrimitiveKind::Sphere,
                                   PrimitiveKind::Cylinder, PrimitiveKind::Cone};
    for (int i = 0; models && i < 300; ++i) {
        GameObject *o = scene.Create("Model" + std::to_string(i));
        int floor = i / 30, slot = i % 30;
        o->GetTransform().SetLocalPosition({slot * 0.5f - 7.5f, floor * 1.3f, 4.0f + (slot % 3) * 0.4f});
        auto *m = o->AddComponent<MeshRenderer>();
        m->kind = kinds[i % 5];
        m->size = glm::vec3(0.4f);
        m->radius = 0.08f;
        m->color = {0.3f + 0.07f * (i % 10), 0.6f, 0.9f - 0.08f * (i % 10), 1.0f};
    }
    GameObject *canvas = scene.Create("Canvas", true);
    canvas->AddComponent<Canvas>()->Fit({static_cast<float>(width), static_cast<float>(height)});
    // A window over the factory: the dimming mask over the whole screen.
    if (widgets) {
        GameObject *mask = canvas->CreateChild("Mask", true);
        mask->GetRectTransform()->SetSize({1080, 1920});
        mask->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    }
    for (int i = 0; widgets && i < 150; ++i) {
        GameObject *w = canvas->CreateChild("Button" + std::to_string(i), true);
        w->GetRectTransform()->SetSize({96, 96});
        w->GetRectTransform()->SetAnchoredPosition({(i % 10) * 100 - 450.0f, (i / 10) * 110 - 800.0f});
        auto *img = w->AddComponent<Image>();
        if (i % 2 == 0) {
            Image::Style style;
            style.shape = ImageShape::RoundedRect;
            style.radius = 20;
            style.outlineWidth = 4;
            img->SetStyle(style);
            img->SetColor({0.35f, 0.76f, 1.0f, 1.0f});
        } else {
            img->SetSprite("UI", "coin_02a");
        }
        GameObject *l = w->CreateChild("Label", true);
        l->GetRectTransform()->SetSize({96, 40});
        auto *text = l->AddComponent<Text>();
        text->SetText(std::to_string(i * 37) + "K");
        text->SetFontSize(26);
        text->SetAlignment(TextAnchor::MiddleCenter);
    }
}

} // namespace bench
