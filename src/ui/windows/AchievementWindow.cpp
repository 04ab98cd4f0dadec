/*
 * Feeds achievements to a recycling list and shows the reward panel over it. OnPreOpen fetches the
 * records and gives the list their count; the list calls OnFill, which gets the cell's
 * AchievementView from viewList and hands it a record. A claim travels back from the view through
 * ShowReward, and OK hides the panel and asks AdManager for an interstitial.
 */
#include "ui/windows/AchievementWindow.h"

#include "ads/AdManager.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/RecycleList.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "meta/AchievementMgr.h"
#include "ui/ChildControlList.h"
#include "ui/UiShow.h"

namespace {
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<host::RecycleList> LIST{"Root/BG/achievementBg/Scroll"};
// Shares LIST's path, as the list and the scroll rect are two components of one object.
constexpr ChildPath<host::ScrollRect> SCROLL{LIST.path};
constexpr ChildPath<> ROW{"Root/BG/achievementBg/Scroll/achievements/achievement"};
constexpr ChildPath<> COMPLETE{"Root/Complete"};
constexpr ChildPath<host::Text> TXT_TIP{"Root/Complete/txtTip"};
constexpr ChildPath<host::Button> BTN_OK{"Root/Complete/btnOK"};
} // namespace

std::span<const ChildControl> AchievementWindow::ChildControls() const {
    static const ChildControl own[] = {BTN_CLOSE, LIST, SCROLL, ROW, COMPLETE, TXT_TIP, BTN_OK};
    // Built once on the first call; being static, it outlives the call and keeps the returned span
    // valid.
    static const ChildControlList list = [] {
        ChildControlList l;
        // The view's paths are relative to a row, so each gets the row's path in front:
        // "BG/txtDesc" becomes "Root/BG/achievementBg/Scroll/achievements/achievement/BG/txtDesc".
        l.Add(own).Add(AchievementView::Controls(), std::string(ROW.path) + "/");
        return l;
    }();
    return list.Controls();
}

std::span<const WindowWire<AchievementWindow>> AchievementWindow::Wires() const {
    static constexpr WindowWire<AchievementWindow> wires[] = {
        {BTN_CLOSE, &AchievementWindow::OnCloseClick},
        {BTN_OK, &AchievementWindow::OnOKClick},
    };
    return wires;
}

void AchievementWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnClose = BTN_CLOSE.Bind(go);
    list = LIST.Bind(go);
    SR = SCROLL.Bind(go);
    viewPrefab = ROW.Bind(go);
    completePanel = COMPLETE.Bind(go);
    txtTip = TXT_TIP.Bind(go);
    btnOK = BTN_OK.Bind(go);
    // A list whose Init fails is dropped to null, so the null checks in the other methods skip it.
    if (list != nullptr && !list->Init([this](host::GameObject *cell, int index) { OnFill(cell, index); })) {
        list = nullptr;
    }
    UiShow::Active(completePanel, false);
}

void AchievementWindow::OnPreOpen() {
    // Closing the window does not hide the reward panel, so each opening does.
    UiShow::Active(completePanel, false);
    // Must be replaced before ShowList, since OnFill reads its records from dataList.
    dataList = AchievementMgr::Instance().GetDataList();
    if (list != nullptr) {
        list->ShowList(static_cast<int>(dataList.size()));
    }
    m_scrollPending = true;
}

// The list lays its rows out in the frame it is filled; the top is set after.
void AchievementWindow::OnUpdate(float) {
    if (m_scrollPending && list != nullptr) {
        list->ScrollTo(1);
    }
    // Cleared even without a list, so each opening scrolls at most once and later updates leave
    // the player's position alone.
    m_scrollPending = false;
}

void AchievementWindow::OnFill(host::GameObject *cell, int index) {
    AchievementView &view = viewList.Of(
        cell, [this](host::GameObject *c) { return std::make_unique<AchievementView>(c, this, m_log); });
    // List indexes start at 1: with 5 records, index 1 reads dataList[0] and index 5 reads
    // dataList[4]. Indexes 0 and 6 pass null, and the row then hides itself.
    const bool inRange = index >= 1 && index <= static_cast<int>(dataList.size());
    view.SetData(inRange ? dataList[index - 1] : nullptr);
}

// The claimed row redraws at once, so its claim button is gone under the panel.
void AchievementWindow::ShowReward(const std::string &tip) {
    if (list != nullptr) {
        list->RefreshVisible();
    }
    UiShow::Text(txtTip, tip);
    UiShow::Active(completePanel, true);
}

void AchievementWindow::OnOKClick() {
    UiShow::Active(completePanel, false);
    AdManager::Instance().ShowInterstitialAD();
}

void AchievementWindow::OnCloseClick() { CloseWindow(); }
