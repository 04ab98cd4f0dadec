/*
 * Fills the component registry with the widget classes that templates can name.
 */
#include "host/ui/UiComponents.h"

#include "host/scene/ComponentRegistry.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/GridLayoutGroup.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/RecycleList.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Shadow.h"
#include "host/ui/Text.h"
#include "host/ui/TextMesh.h"
#include "host/ui/VerticalLayoutGroup.h"

namespace host {

void RegisterUiComponents() {
    auto &r = ComponentRegistry::Get();
    // The string is the name a template uses, and for Text and TextMesh it equals their
    // TypeName(). A new widget needs its header included above and a line here. TweenLink is left
    // out on purpose: TweenRunner adds it in code, and it is not meant for templates.
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Canvas>("Canvas");
    r.Register<Shadow>("Shadow");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<EventTrigger>("EventTrigger");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<RecycleList>("RecycleList");
    r.Register<Animator>("Animator");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<TextMesh>("TextMesh");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}

} // namespace host
