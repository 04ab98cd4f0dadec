// The top bar's shop-button colours come from its template when it sets them;
// without them the bar keeps its own four.
#include "UiFixture.h"

#include "framework/MsgArgs.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Shadow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "ui/windows/TopDataWindow.h"

namespace {

class TopDataWindowColourTest : public UiFixture {
protected:
    // A bar with only its shop button; `colours` are extra fields of the window component.
    TopDataWindow *Make(const std::string &colours) {
        // `colours` is spliced in directly after the class name, so it must be empty or begin with
        // a comma to keep the JSON valid. The template has to be written before OpenWindow loads
        // it.
        Write("ui/Win_TopDataWindow.json",
              R"({"rect": true, "components": [{"type": "Window", "class": "TopDataWindow")" + colours +
                  R"(}, {"type": "WindowInfo"}], "children": [{"name": "Root", "children": [{"name": "up",
                  "children": [{"name": "BG", "children": [{"name": "Coin", "children": [{"name": "bg",
                  "children": [{"name": "btnShop", "components": [{"type": "Image"}, {"type": "Button"},
                  {"type": "Shadow"}]}]}]}]}]}]}]})");
        EXPECT_NE(UIRootTwoD::Create(), nullptr);
        WindowMgr::Instance().OpenWindow<TopDataWindow>();
        return TopDataWindow::Instance();
    }
    struct Colours {
        glm::vec4 image, shadow;
    };
    // Switches the boost state by message, then reads the colours back at once without stepping a
    // frame, so the bar must be open and must react inside SendMsg itself.
    static Colours ShopColours(TopDataWindow *top, bool boosted) {
        Send::SendMsg(SendType::OnBoostOn, {MsgArg(boosted)});
        host::GameObject *shop = top->btnShop->GetGameObject();
        return {shop->GetComponent<host::Image>()->Color(),
                shop->GetComponent<host::Shadow>()->EffectColor()};
    }
    static glm::vec4 Hex(const char *hex) { return ToolMgr::Instance().HexToColor(hex); }
};

// All four colours differ, so a mix-up between image and shadow, or between boosted and not, would
// show. The keys must be spelled as here, OnUnBosstShadow included.
TEST_F(TopDataWindowColourTest, TemplateColoursReplaceTheDefaults) {
    TopDataWindow *top = Make(R"(, "OnBoost": "#FF0000", "OnBoostShadow": "#00FF00",
        "OnUnBoost": "#0000FF", "OnUnBosstShadow": "#FFFF00")");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->btnShop, nullptr);
    const Colours on = ShopColours(top, true);
    EXPECT_EQ(on.image, Hex("#FF0000"));
    EXPECT_EQ(on.shadow, Hex("#00FF00"));
    const Colours off = ShopColours(top, false);
    EXPECT_EQ(off.image, Hex("#0000FF"));
    EXPECT_EQ(off.shadow, Hex("#FFFF00"));
}

TEST_F(TopDataWindowColourTest, WithoutTemplateColoursTheBarKeepsItsOwn) {
    // An empty string adds no colour fields to the component, which leaves the bar's built-in
    // green pair for boosted and grey pair for not boosted.
    TopDataWindow *top = Make("");
    ASSERT_NE(top, nullptr);
    const Colours on = ShopColours(top, true);
    EXPECT_EQ(on.image, Hex("#27DA1D"));
    EXPECT_EQ(on.shadow, Hex("#05650A"));
    const Colours off = ShopColours(top, false);
    EXPECT_EQ(off.image, Hex("#8C8C8C"));
    EXPECT_EQ(off.shadow, Hex("#353535"));
}

} // namespace
