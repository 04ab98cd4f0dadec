/*
 * Keeps the currency and income texts in step with the economy managers and turns messages into
 * changes on the bar. Messages and clicks arrive through the table in Wires, and the counters are
 * read afresh from the managers instead of from the message. The close button works on behalf of
 * another window: ShowTopClose stores that window's name and shows the button, and a click closes
 * the window by that name. ShowFlyCoin sends pooled icons from a given point to the matching
 * counter.
 */
#include "ui/windows/TopDataWindow.h"

#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/CurrencyType.h"
#include "economy/FactoryMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Shadow.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"
#include "ui/FxCoinProxy.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

namespace {
constexpr const char *SHOP_WINDOW = "ShopWindow";
constexpr const char *SETTING_WINDOW = "SettingWindow";

constexpr ChildPath<host::Text> TXT_CURRENCY{"Root/up/BG/Coin/Text"};
constexpr ChildPath<host::Text> TXT_DIAMOND{"Root/up/BG/Diamond/Text"};
constexpr ChildPath<host::Image> IMG_COIN{"Root/up/BG/Coin/imgIcon"};
constexpr ChildPath<host::Image> IMG_DIAMOND{"Root/up/BG/Diamond/imgIcon"};
constexpr ChildPath<host::Button> BTN_ADD_MONEY{"Root/up/BG/Coin/BtnAdd"};
constexpr ChildPath<host::Button> BTN_ADD_DIAMOND{"Root/up/BG/Diamond/BtnAdd"};
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/up/btnClose"};
constexpr ChildPath<host::Text> TXT_INCOME{"Root/up/BG/Coin/bg/Text"};
// The shop button is recoloured through its image and shadow.
constexpr ChildPath<host::Button> BTN_SHOP{"Root/up/BG/Coin/bg/btnShop"};
// Reuses the button's path, so three controls are declared on one object: its button, image and
// shadow.
constexpr ChildPath<host::Image> BTN_SHOP_IMAGE{BTN_SHOP.path};
constexpr ChildPath<host::Shadow> BTN_SHOP_SHADOW{BTN_SHOP.path};
constexpr ChildPath<host::Button> BTN_SETTING{"Root/up/btnSetting"};
} // namespace

std::span<const ChildControl> TopDataWindow::ChildControls() const {
    static const ChildControl controls[] = {
        TXT_CURRENCY, TXT_DIAMOND, IMG_COIN, IMG_DIAMOND,    BTN_ADD_MONEY,   BTN_ADD_DIAMOND,
        BTN_CLOSE,    TXT_INCOME,  BTN_SHOP, BTN_SHOP_IMAGE, BTN_SHOP_SHADOW, BTN_SETTING,
    };
    return controls;
}

// The keys are spelled exactly like the members, "OnUnBosstShadow" included. A template finds its
// colour by that spelling, so key and template have to change together.
void TopDataWindow::ReadFields(host::TemplateFields &fields) {
    fields.Get("OnBoost", OnBoost);
    fields.Get("OnBoostShadow", OnBoostShadow);
    fields.Get("OnUnBoost", OnUnBoost);
    fields.Get("OnUnBosstShadow", OnUnBosstShadow);
}

void TopDataWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    txtCurrency = TXT_CURRENCY.Bind(go);
    txtDiamond = TXT_DIAMOND.Bind(go);
    imgCoin = IMG_COIN.Bind(go);
    imgDiamond = IMG_DIAMOND.Bind(go);
    btnAddMoney = BTN_ADD_MONEY.Bind(go);
    btnAddDiamond = BTN_ADD_DIAMOND.Bind(go);
    btnClose = BTN_CLOSE.Bind(go);
    txtIncome = TXT_INCOME.Bind(go);
    btnShop = BTN_SHOP.Bind(go);
    btnSetting = BTN_SETTING.Bind(go);
    // Hidden until some window asks for it with ShowTopClose.
    if (btnClose != nullptr) {
        btnClose->GetGameObject()->SetActive(false);
    }
}

void TopDataWindow::OnPreOpen() { RefreshCurrency(); }

// Each text is checked by itself, so a bar without one of the counters still updates the others.
void TopDataWindow::RefreshCurrency() {
    const ToolMgr &tool = ToolMgr::Instance();
    if (txtCurrency != nullptr) {
        txtCurrency->SetText(tool.ACNum(CurrencyMgr::Instance().Gold(), false, 3));
    }
    if (txtDiamond != nullptr) {
        txtDiamond->SetText(tool.ACNum(CurrencyMgr::Instance().Diamond(), false, 3));
    }
    if (txtIncome != nullptr) {
        txtIncome->SetText(tool.ACNum(FactoryMgr::Instance().FactorysPerSecondIncome(), false, 3) + "/s");
    }
}

void TopDataWindow::OnOpen() {
    // The window hears its own message, so the shop button shows the boost state from the start.
    const bool boosted = BoostMgr::Instance().TotalMul() != 1.0f;
    Send::SendMsg(SendType::OnBoostOn, {MsgArg(boosted)});
}

std::span<const WindowWire<TopDataWindow>> TopDataWindow::Wires() const {
    // The two add buttons and the shop button share one handler, and either currency message
    // refreshes all the counters, so a new currency source needs only a row here.
    static constexpr WindowWire<TopDataWindow> wires[] = {
        {SendType::GoldChange, &TopDataWindow::OnCurrencyChange},
        {SendType::DiamondChange, &TopDataWindow::OnCurrencyChange},
        {SendType::ShowTopClose, &TopDataWindow::OnShowTopClose},
        {SendType::ShowFlyCoin, &TopDataWindow::OnShowFlyCoin},
        {SendType::FreshIncome, &TopDataWindow::OnFreshIncome},
        {SendType::OnBoostOn, &TopDataWindow::OnBoostOnMsg},
        {BTN_ADD_MONEY, &TopDataWindow::OnShopClick},
        {BTN_ADD_DIAMOND, &TopDataWindow::OnShopClick},
        {BTN_SHOP, &TopDataWindow::OnShopClick},
        {BTN_SETTING, &TopDataWindow::OnSettingClick},
        {BTN_CLOSE, &TopDataWindow::OnCloseClick},
    };
    return wires;
}

void TopDataWindow::OnShopClick() { WindowMgr::Instance().OpenWindow(SHOP_WINDOW); }

void TopDataWindow::OnSettingClick() { WindowMgr::Instance().OpenWindow(SETTING_WINDOW); }

void TopDataWindow::OnCurrencyChange(const MsgArgs &) { RefreshCurrency(); }

// Income can change without a change of cash, so this redraws the income text alone.
void TopDataWindow::OnFreshIncome(const MsgArgs &) {
    if (txtIncome != nullptr) {
        txtIncome->SetText(
            ToolMgr::Instance().ACNum(FactoryMgr::Instance().FactorysPerSecondIncome(), false, 3) + "/s");
    }
}

// Expects the boost state as a bool in the first argument, as OnOpen sends it. Image and shadow
// are looked up on the button's object on each message, and one that is absent is skipped while
// the other is still coloured.
void TopDataWindow::OnBoostOnMsg(const MsgArgs &args) {
    if (btnShop == nullptr) {
        return;
    }
    const bool on = args[0].AsBool();
    const ToolMgr &tool = ToolMgr::Instance();
    if (auto *image = btnShop->GetGameObject()->GetComponent<host::Image>()) {
        image->SetColor(tool.HexToColor(on ? OnBoost : OnUnBoost));
    }
    if (auto *shadow = btnShop->GetGameObject()->GetComponent<host::Shadow>()) {
        shadow->SetEffectColor(tool.HexToColor(on ? OnBoostShadow : OnUnBosstShadow));
    }
}

// The first argument names the window to close. Only one name is held, so a second request
// replaces the first and the button then closes the later window.
void TopDataWindow::OnShowTopClose(const MsgArgs &args) {
    closeWindowName = std::string(args[0].AsText());
    if (btnClose != nullptr) {
        btnClose->GetGameObject()->SetActive(true);
    }
}

void TopDataWindow::OnCloseClick() {
    // With no name stored there is nothing to close, and the button is left as it is.
    if (closeWindowName.empty()) {
        return;
    }
    WindowMgr::Instance().CloseWindow(closeWindowName);
    if (btnClose != nullptr) {
        btnClose->GetGameObject()->SetActive(false);
    }
}

// Expects three arguments in this order: currency type, start position, number of icons. The
// target is the current position of the matching counter's icon, read anew for each message.
void TopDataWindow::OnShowFlyCoin(const MsgArgs &args) {
    const auto type = args[0].AsEnum<CurrencyType>();
    const glm::vec3 start = args[1].AsVec3();
    const int count = args[2].AsInt();
    if (type == CurrencyType::Cash && imgCoin != nullptr) {
        ShowFlyEffect(start, imgCoin->GetTransform()->Position(), count, "coin_02a");
    } else if (type == CurrencyType::Diamond && imgDiamond != nullptr) {
        ShowFlyEffect(start, imgDiamond->GetTransform()->Position(), count, "diamond_11");
    } else {
        // Reached by any other currency type, and also by cash or diamonds whose icon was not
        // bound. The coin picture then flies to the world origin.
        ShowFlyEffect(start, glm::vec3(0.0f), count, "coin_02a");
    }
}

void TopDataWindow::ShowFlyEffect(const glm::vec3 &start, const glm::vec3 &target, int count,
                                  std::string_view icon) {
    UIRootTwoD *root = UIRootTwoD::Instance();
    // A count of zero or less spawns nothing.
    for (int i = 0; i < count; ++i) {
        host::GameObject *fx = ObjectPool::Instance().Get("Particle", "FxFly", false);
        // An empty result ends the whole burst: if the fourth of ten requests gives null, three
        // icons fly.
        if (fx == nullptr) {
            return;
        }
        // A pooled object may still carry the proxy from an earlier flight, so one is added only
        // where it is missing.
        auto *proxy = Util::AddMissingComponent<FxCoinProxy>(fx);
        if (root != nullptr && root->systemCanvas != nullptr) {
            fx->SetParent(root->systemCanvas, true);
        }
        // The parent and the picture are set before Spawn, so the icon is already on the canvas
        // and dressed when its flight begins.
        proxy->SetData(icon);
        proxy->Spawn(start, target, 0.75f);
    }
}
