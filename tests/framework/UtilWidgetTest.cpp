/*
 * Checks the Util helpers that change widgets: sprites on UI images and on world sprites, colour
 * and alpha, and event trigger listeners. Each test builds its own object in the main scene, calls
 * the helper and reads the result back from the component. A missing sprite is reported as an
 * error but still assigned, and the null components passed here are tolerated.
 */
#include <gtest/gtest.h>

#include "framework/Util.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

using namespace host;

TEST(UtilWidgetTest, SetSpriteAssignsLogsMissingAndSizesNatively) {
    GameObject *go = Scene::Main().Create("imgIcon", true);
    auto *img = go->AddComponent<Image>();
    LogCapture log;
    Util::SetSprite(img, "no_such_sprite", "UI");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sprite is null UI/no_such_sprite"));
    EXPECT_EQ(img->Sprite(), "no_such_sprite"); // assigned all the same
    // Drops the error from the missing sprite so that the count below covers only the next call.
    log.Clear();
    Util::SetSprite(img, "coin_02a", "UI", true);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(img->SpritePath(), "Atlas/UI/coin_02a");
    auto sprite = Resources::Get().LoadSprite("Atlas/UI/coin_02a");
    ASSERT_NE(sprite, nullptr);
    // The last argument asked for native size, so the rect takes its width from the loaded sprite.
    EXPECT_FLOAT_EQ(go->GetRectTransform()->Size().x, static_cast<float>(sprite->width));
    // The cast picks the overload, since a bare nullptr would fit both the Image and the
    // SpriteRenderer version.
    Util::SetSprite(static_cast<Image *>(nullptr), "coin_02a"); // nothing, no crash
}

TEST(UtilWidgetTest, SetSpriteOnAWorldSpriteAssignsAndLogsMissing) {
    GameObject *go = Scene::Main().Create("coin");
    auto *renderer = go->AddComponent<SpriteRenderer>();
    LogCapture log;
    Util::SetSprite(renderer, "no_such_sprite", "UI");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sprite is null UI/no_such_sprite"));
    EXPECT_EQ(renderer->Sprite(), "no_such_sprite"); // assigned all the same
    log.Clear();
    // No atlas is named here; the path below shows that UI is the default.
    Util::SetSprite(renderer, "coin_02a");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(renderer->SpritePath(), "Atlas/UI/coin_02a");
    Util::SetSprite(static_cast<SpriteRenderer *>(nullptr), "coin_02a"); // nothing, no crash
}

TEST(UtilWidgetTest, AlphaKeepsTheColourRgbReplacesIt) {
    GameObject *go = Scene::Main().Create("Text", true);
    auto *text = go->AddComponent<Text>();
    Util::SetRGB(text, {0.2f, 0.4f, 0.6f, 1.0f});
    // Only the fourth component may change; the three set above must come through as they were.
    Util::SetAlpha(text, 0.25f);
    EXPECT_EQ(text->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
    Util::SetRGB(text, {1, 0, 0, 1});
    // SetRGB takes the alpha of the given colour too, so the 0.25 set before goes back to 1.
    EXPECT_EQ(text->Color(), glm::vec4(1, 0, 0, 1));
    Util::SetAlpha(nullptr, 0.5f);
}

TEST(UtilWidgetTest, TriggerListenersAddAndRemove) {
    GameObject *go = Scene::Main().Create("FxFly", true);
    auto *trigger = go->AddComponent<EventTrigger>();
    int downs = 0;
    // The id is the only handle for taking the listener off again, as a lambda cannot be compared.
    int id = Util::AddListener(trigger, EventTriggerType::PointerDown, [&] { ++downs; });
    trigger->OnPointerDown({});
    Util::RemoveListener(trigger, EventTriggerType::PointerDown, id);
    trigger->OnPointerDown({});
    EXPECT_EQ(downs, 1);
    // Without a trigger nothing is registered, and 0 comes back in place of an id.
    EXPECT_EQ(Util::AddListener(nullptr, EventTriggerType::PointerDown, [] {}), 0);
}
