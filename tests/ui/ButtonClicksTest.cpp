// A set of click listeners: it adds to the buttons it is given, removes exactly
// its own in one call, skips a missing button, and a copy owns nothing.
#include "ui/ButtonClicks.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"

#include <gtest/gtest.h>

TEST(ButtonClicks, ClearRemovesExactlyItsOwnListeners) {
    host::GameObject *go = host::Scene::Main().Create("Buttons");
    auto *a = go->CreateChild("a")->AddComponent<host::Button>();
    auto *b = go->CreateChild("b")->AddComponent<host::Button>();
    int mine = 0, other = 0;
    const int otherId = a->onClick.AddListener([&] { ++other; });

    ButtonClicks clicks;
    clicks.Add(a, [&] { ++mine; });
    clicks.Add(b, [&] { mine += 10; });
    clicks.Add(nullptr, [&] { mine += 100; }); // a button the template lacks
    EXPECT_EQ(clicks.Count(), 2u);
    {
        ButtonClicks copy = clicks;
        EXPECT_EQ(copy.Count(), 0u);
        copy.Clear(); // owns nothing, removes nothing
    }
    a->Click();
    b->Click();
    EXPECT_EQ(mine, 11);
    EXPECT_EQ(other, 1);

    clicks.Clear();
    a->Click();
    b->Click();
    EXPECT_EQ(mine, 11);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(a->onClick.ListenerCount(), 1);
    EXPECT_EQ(b->onClick.ListenerCount(), 0);
    EXPECT_EQ(clicks.Count(), 0u);
    a->onClick.RemoveListener(otherId);
}
