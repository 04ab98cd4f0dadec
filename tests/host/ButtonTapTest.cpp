/*
 * Drives a single button through pointer input and counts its clicks, to pin down when a press and
 * release make a click and when they do not. Input goes either straight to the shared Pointer or
 * as SDL events through a SdlPointerFeed, and it takes effect when the next uitest::Frame runs, so
 * the checks follow a frame. The fixture builds a fresh canvas and button for each test, and its
 * own listener does the counting. Later tests add event triggers, listeners and a canvas group to
 * show how these share or block the same press.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "UiTestSupport.h"
#include "host/sdl/SdlPointerFeed.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/Text.h"

using namespace host;

namespace {

struct TapFixture : ::testing::Test {
    GameObject *canvas = nullptr;
    GameObject *btnGo = nullptr;
    Button *button = nullptr;
    int clicks = 0;
    void SetUp() override {
        // Half the 1080 x 1920 reference size in each direction, so one screen pixel stands for
        // two reference pixels.
        UiSystem::Main().SetScreenSize({540, 960});
        canvas = uitest::MakeCanvas(nullptr, "Canvas", 0);
        btnGo = uitest::MakeImage(canvas, "btnCollect", {300, 150}, {0, -600});
        button = btnGo->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        uitest::Frame();
    }
    glm::vec2 At() const { return uitest::ScreenOf(btnGo); }
};

// The event starts zeroed and gets only the fields set here. Passing SDL_TOUCH_MOUSEID as which
// marks it as a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Positions are fractions of the window, not pixels. The default id lets a down and an up made
// without one belong to the same finger.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

} // namespace

TEST_F(TapFixture, MouseTapClicksOnceOnRelease) {
    Pointer::Main().Press(At());
    uitest::Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NE(button->TargetGraphic()->Tint(), glm::vec4(1.0f)); // pressed tint
    EXPECT_TRUE(UiSystem::Main().PressStartedOnUi());
    Pointer::Main().Release(At());
    uitest::Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->TargetGraphic()->Tint(), glm::vec4(1.0f));
    // A further frame with no new input must not deliver the same click again.
    uitest::Frame();
    EXPECT_EQ(clicks, 1);
    // Press and release inside one frame still counts, once.
    Pointer::Main().Tap(At());
    uitest::Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(TapFixture, TouchTapWithItsSyntheticMouseEventsClicksOnce) {
    SdlPointerFeed feed;
    glm::vec2 at = At();
    // Pointer positions have y pointing up, while both kinds of SDL event have it pointing down. A
    // point at (270, 240) becomes finger (0.5, 0.75) and mouse (270, 720).
    float fx = at.x / 540.0f, fy = 1.0f - at.y / 960.0f; // SDL: normalised, y down
    int mx = static_cast<int>(at.x), my = static_cast<int>(960 - at.y);
    // SDL sends the finger and a mouse copy of it, flagged as coming from touch.
    EXPECT_TRUE(feed.Handle(Finger(SDL_FINGERDOWN, fx, fy)));
    // False means the feed left the event unused. If the copy counted as well, one touch could
    // click twice.
    EXPECT_FALSE(feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, mx, my, SDL_TOUCH_MOUSEID)));
    uitest::Frame();
    EXPECT_TRUE(feed.Handle(Finger(SDL_FINGERUP, fx, fy)));
    EXPECT_FALSE(feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, mx, my, SDL_TOUCH_MOUSEID)));
    uitest::Frame();
    EXPECT_EQ(clicks, 1);
    // A real mouse through the same feed.
    EXPECT_TRUE(feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, mx, my, 0)));
    EXPECT_TRUE(feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, mx, my, 0)));
    uitest::Frame();
    EXPECT_EQ(clicks, 2);
    // A second finger while the first is down does not tap.
    feed.Handle(Finger(SDL_FINGERDOWN, fx, fy, 1));
    // The second finger's down and up are both refused, so its up does not end the first finger's
    // press. Held stays true, and the third click comes only when finger 1 lifts.
    EXPECT_FALSE(feed.Handle(Finger(SDL_FINGERDOWN, fx, fy, 2)));
    EXPECT_FALSE(feed.Handle(Finger(SDL_FINGERUP, fx, fy, 2)));
    uitest::Frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Pointer::Main().Held());
    feed.Handle(Finger(SDL_FINGERUP, fx, fy, 1));
    uitest::Frame();
    EXPECT_EQ(clicks, 3);
}

TEST_F(TapFixture, NoClickWhenReleasedElsewhereOrNotInteractable) {
    Pointer::Main().Press(At());
    uitest::Frame();
    Pointer::Main().Release({10, 950}); // slid off the button
    uitest::Frame();
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(false);
    Pointer::Main().Tap(At());
    uitest::Frame();
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    // The group sits on the canvas, above the button, so this shows that a parent can block its
    // children while the button itself stays interactable.
    auto *group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Pointer::Main().Tap(At());
    uitest::Frame();
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Pointer::Main().Tap(At());
    uitest::Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapFixture, ListenerRemovalAndAHandlerThatHidesItsButton) {
    int other = 0;
    int id = button->onClick.AddListener([&] { ++other; });
    // This hides the button while its click is still being handed out. The listeners added earlier
    // must each have run exactly once all the same.
    button->onClick.AddListener([&] { btnGo->SetActive(false); }); // a window closing itself
    Pointer::Main().Tap(At());
    uitest::Frame();
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->onClick.RemoveListener(id));
    EXPECT_FALSE(button->onClick.RemoveListener(id));
    // The hiding listener is still registered, so the button has to be shown again before it can
    // be tapped, and the second tap hides it once more.
    btnGo->SetActive(true);
    Pointer::Main().Tap(At());
    uitest::Frame();
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(TapFixture, PressDisabledMidwayIsForgotten) {
    Pointer::Main().Press(At());
    uitest::Frame();
    // Hiding the button drops the press it was holding. Neither the release nor showing the button
    // again may bring the click back late.
    btnGo->SetActive(false);
    Pointer::Main().Release(At());
    uitest::Frame();
    btnGo->SetActive(true);
    uitest::Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(TapFixture, DragOnAnEventTriggerCancelsTheClick) {
    auto *trigger = canvas->AddComponent<EventTrigger>(); // a drag catcher behind the button
    int drags = 0;
    trigger->AddListener(EventTriggerType::Drag, [&] { ++drags; });
    Pointer::Main().Press(At());
    uitest::Frame();
    // The button is 75 screen pixels high, so 30 up from its middle is still on it. The release
    // alone would count as a click; it is the drag that cancels it.
    Pointer::Main().Move(At() + glm::vec2(0, 30));
    uitest::Frame();
    Pointer::Main().Release(At() + glm::vec2(0, 30));
    uitest::Frame();
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(TapFixture, EnterAndExitFollowThePointer) {
    auto *trigger = btnGo->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(EventTriggerType::PointerEnter, [&] { seen.push_back("enter"); });
    trigger->AddListener(EventTriggerType::PointerExit, [&] { seen.push_back("exit"); });
    Pointer::Main().Move({10, 950});
    uitest::Frame();
    Pointer::Main().Move(At());
    uitest::Frame();
    // A move that stays on the button must not add a second "enter".
    Pointer::Main().Move(At() + glm::vec2(5, 0));
    uitest::Frame();
    Pointer::Main().Move({10, 950});
    uitest::Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(TapFixture, EveryReceiverOnThePressedObjectHearsIt) {
    // Button and trigger share one object, and neither may keep the press from the other: a single
    // tap gives one PointerDown and one click.
    auto *trigger = btnGo->AddComponent<EventTrigger>(); // after the Button
    int downs = 0;
    trigger->AddListener(EventTriggerType::PointerDown, [&] { ++downs; });
    Pointer::Main().Tap(At());
    uitest::Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapFixture, TapAWidgetByItsPath) {
    GameObject *label = btnGo->CreateChild("Text", true); // no raycast target: the tap reaches the button
    label->GetRectTransform()->SetSize({200, 60});
    label->AddComponent<Text>();
    glm::vec2 at;
    ASSERT_TRUE(UiSystem::Main().ScreenPointOf(canvas->Find("btnCollect/Text"), at));
    Pointer::Main().Tap(at);
    uitest::Frame();
    EXPECT_EQ(clicks, 1);
    // An object made outside the UI has no screen point, which is reported by the return value.
    EXPECT_FALSE(UiSystem::Main().ScreenPointOf(Scene::Main().Create("NotUi"), at));
}
