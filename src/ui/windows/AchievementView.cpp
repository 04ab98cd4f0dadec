/*
 * Draws one achievement in a list row that is handed different records over time. SetData stores
 * the record and Refresh redraws it: the reward and goal texts are rebuilt when the achievement's
 * Index changes, progress and button states on every call. A click on the claim button completes a
 * reached achievement and passes the reward line to the window.
 */
#include "ui/windows/AchievementView.h"

#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/AchievementData.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefMap.h"
#include "refdata/RefWorld.h"
#include "ui/LogOnce.h"
#include "ui/UiShow.h"
#include "ui/windows/AchievementWindow.h"

namespace {
constexpr ChildPath<host::Text> TXT_REWARD{"BG/Top/txtReward"};
constexpr ChildPath<host::Text> TXT_DESC{"BG/txtDesc"};
constexpr ChildPath<host::Text> TXT_FILL{"BG/fillBg/Text"};
constexpr ChildPath<host::Image> FILL{"BG/fillBg/fill"};
constexpr ChildPath<> COMPLETE{"BG/imgComplete"};
constexpr ChildPath<host::Button> BTN_GET{"BG/btnGet"};
constexpr ChildPath<> UNACTIVE{"BG/btnGet/unActive"};
} // namespace

std::span<const ChildControl> AchievementView::Controls() {
    static const ChildControl controls[] = {TXT_REWARD, TXT_DESC, TXT_FILL, FILL,
                                            COMPLETE,   BTN_GET,  UNACTIVE};
    return controls;
}

AchievementView::AchievementView(host::GameObject *row, AchievementWindow *window, LogOnce &log)
    : ItemGO(row), m_window(window), m_log(log) {
    txtReward = TXT_REWARD.Bind(row);
    txtDesc = TXT_DESC.Bind(row);
    txtFill = TXT_FILL.Bind(row);
    imgFill = FILL.Bind(row);
    imgComplete = COMPLETE.Bind(row);
    btnComplete = BTN_GET.Bind(row);
    unActive = UNACTIVE.Bind(row);
    if (btnComplete != nullptr) {
        // Wired once per row; the click acts on the record the row holds at that moment, so reuse
        // needs no rewiring.
        btnComplete->onClick.AddListener([this] { OnGetClick(); });
    }
}

void AchievementView::SetData(AchievementData *value) {
    data = value;
    Refresh();
}

std::string AchievementView::RewardText() const {
    // The animal in the line comes from factoryType, which RefreshStatic sets, so the text fits
    // the record only after a Refresh.
    const float profit = data != nullptr ? data->refAchievement->Profit : 0.0f;
    return Util::Format("Reward: {0} profit X{1}", {EnumText(factoryType), UiShow::FloatText(profit)});
}

bool AchievementView::CanClaim() const {
    // Reaching the goal is enough: with a goal of 10, a value of 10 can be claimed and 9 cannot.
    // The state test refuses an achievement that is already Complete.
    return data != nullptr && data->State() == AchievementState::Doing &&
           data->CurValue() >= data->GetCondition();
}

// The world's animal: its first factory's type (kept when a record is missing).
void AchievementView::RefreshStatic() {
    const RefAchievement *ref = data->refAchievement;
    // A refresh for the achievement already drawn skips the table lookups and both texts.
    if (ref->Index == achievementID) {
        return;
    }
    achievementID = ref->Index;
    const RefWorld *world = RefWorld::cacheMap.Find(ref->WorldID);
    const RefMap *map = world != nullptr ? RefMap::cacheMap.Find(world->StartFactory) : nullptr;
    if (map != nullptr) {
        factoryType = map->FactoryType;
    } else {
        m_log.Error("AchievementView: no factory for world " + std::to_string(ref->WorldID));
    }
    // RewardText reads factoryType, so the lookup above has to come first.
    UiShow::Text(txtReward, RewardText());
    Util::SetText(txtDesc, ref->Desc, {std::to_string(data->GetCondition())});
}

void AchievementView::Refresh() {
    // RefreshStatic dereferences both pointers without a test, so this check must precede it. A
    // hidden row comes back with the next valid record.
    if (data == nullptr || data->refAchievement == nullptr) {
        m_log.Error("AchievementView: an achievement row has no achievement");
        UiShow::Active(ItemGO, false);
        return;
    }
    UiShow::Active(ItemGO, true);
    RefreshStatic();
    const int goal = data->GetCondition();
    UiShow::Text(txtFill, std::to_string(data->CurValue()) + "/" + std::to_string(goal));
    UiShow::Fill(imgFill, data->CurValue(), goal);
    // The claimed mark and the claim button exclude each other. The cover is a child of the
    // button: at 3 of 10 the button shows with its cover, at 10 of 10 without it.
    UiShow::Active(imgComplete, data->State() == AchievementState::Complete);
    UiShow::Active(btnComplete, data->State() == AchievementState::Doing);
    UiShow::Active(unActive, !CanClaim());
}

void AchievementView::OnGetClick() {
    // The button is active for every achievement in the Doing state, even below its goal, so the
    // click tests again.
    if (!CanClaim()) {
        return;
    }
    // Completing comes before ShowReward, because that call redraws the visible rows and they read
    // the state.
    data->Complete();
    m_window->ShowReward(RewardText());
}
