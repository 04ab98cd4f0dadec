#include "BotPlayer.h"

#include "ShownNumber.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "host/render/Camera.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Pointer.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "meta/CEOMgr.h"
#include "meta/UpgradeMgr.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string_view>

namespace autoplay {

namespace {

// Windows that are the main screen itself, or pass by on their own.
constexpr std::array<std::string_view, 4> BACKGROUND_WINDOWS{"MainWindow", "TopDataWindow", "MsgTipWindow",
                                                             "LoadingWindow"};

// What an open window offers that the bot takes, by window and button path (a suffix).
struct TakeRule {
    std::string_view window;
    std::string_view path;
};
constexpr std::array<TakeRule, 20> TAKE_RULES{{
    {"OfflineWindow", "Root/BG/btnAD"},
    {"NewFloorWindow", "Root/btnOK"},
    {"ResetFloorWindow", "Root/BG/Buttons/btnAD"},
    {"NewWorldWindow", "Root/TopBG/btnEnter"},
    {"FlyRewardWindow", "Root/BG/btnCollect"},
    {"FlyRewardWindow", "Root/BG/btnBoost"},
    {"FlyRewardWindow", "Root/BG/btnAutoCollect"},
    {"MissionWindow", "btnCollect"},
    {"AchievementWindow", "btnGet"},
    {"AchievementWindow", "Root/Complete/btnOK"},
    {"CEOWindow", "Root/BG/hire/btnHire"},
    {"CEOWindow", "BG/btnCollect"}, // a hired CEO's next level
    {"CEOUpgradeWindow", "Root/BG/btnHire"},
    {"SpinWindow", "Root/BG/btnHire"},
    {"TipGuideWindow", "Root/BG/btnOK"},
    {"TipNewsWindow", "Root/BG/btnOK"},
    {"TipGiftWindow", "Root/BG/btnAD"},
    {"GoldItemWindow", "Root/btnOK"},
    {"RateWindow", "Root/BG/btnNo"},
    {"SponsorWindow", "btnSkip"},
}};

// The main screen's side windows, looked into in turn.
constexpr std::array<std::string_view, 6> EXPLORE_BUTTONS{
    "btnMisson", "btnAchievement", "Root/Bottom/btnUpgrade", "btnSpin", "Ceo00/BtnCeo", "BtnInformation"};

// A window the bot has looked at this long without taking anything is closed.
constexpr float WINDOW_PATIENCE = 6.0f;
// Cash is collected at most this often (seconds), unless a purchase waits for it.
constexpr float COLLECT_SPACING = 20.0f;
// A scroll: the share of the distance to the screen's middle the finger moves (the scene
// moves about 1.4 times as far as the finger), at most this share of the screen's height.
constexpr float DRAG_FOLLOW = 0.7f;
constexpr float DRAG_MOST = 0.4f;
// Drags in a row that left their target where it was before the bot stops trying.
constexpr int MAX_DRAGS_IN_VAIN = 3;
// A purchase "cheap" for the diamond wallet: at most this share of it (an epic level may then
// dip into the reserve kept for the next CEO hire; a countdown skip must be cheap).
constexpr double CHEAP_SHARE = 0.25;

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix &&
           (text.size() == suffix.size() || text[text.size() - suffix.size() - 1] == '/');
}

bool IsBackground(std::string_view window) {
    return std::find(BACKGROUND_WINDOWS.begin(), BACKGROUND_WINDOWS.end(), window) !=
           BACKGROUND_WINDOWS.end();
}

std::string PathOf(const host::GameObject *o) {
    std::string path = o->Name();
    for (const host::GameObject *p = o->Parent(); p != nullptr; p = p->Parent()) {
        path = p->Name() + "/" + path;
    }
    return path;
}

bool IsWithin(const host::GameObject *hit, const host::GameObject *target) {
    for (const host::GameObject *o = hit; o != nullptr; o = o->Parent()) {
        if (o == target) {
            return true;
        }
    }
    return false;
}

bool CanTap(const host::Button *b) {
    const host::GameObject *o = b->GetGameObject();
    return b->Enabled() && b->Interactable() && o->ActiveInHierarchy() &&
           host::CanvasGroup::GroupInteractable(o);
}

bool IsTopmostAt(const Tappable &t) { return IsWithin(host::UiSystem::Main().Raycast(t.point), t.object); }

// Buttons that can be tapped and whose centre is on screen; with hitTest, only those that are
// the topmost thing under their centre.
void Collect(host::GameObject *o, std::vector<Tappable> &out, const glm::vec2 &screen, bool hitTest) {
    if (!o->ActiveInHierarchy()) {
        return;
    }
    if (host::Button *b = o->GetComponent<host::Button>(); b != nullptr && CanTap(b)) {
        glm::vec2 at;
        if (host::UiSystem::Main().ScreenPointOf(o, at) && at.x >= 0 && at.y >= 0 && at.x < screen.x &&
            at.y < screen.y) {
            const BaseWindow *w = o->GetComponentInParent<BaseWindow>();
            out.push_back({o, b, at, PathOf(o), w != nullptr ? w->ClassName() : std::string()});
            if (hitTest && !IsTopmostAt(out.back())) {
                out.pop_back();
            }
        }
    }
    for (int i = 0; i < o->ChildCount(); ++i) {
        Collect(o->GetChild(i), out, screen, hitTest);
    }
}

// The main camera found once for a whole look at the screen: each screen point and hit test
// of a world-space overlay would otherwise search the scene for it (a third of the bot's time).
// The UI system then projects through the same transform and field of view.
class PinnedWorldCamera {
public:
    PinnedWorldCamera() {
        const host::Camera *cam = host::Camera::Main();
        if (cam != nullptr && cam->IsActiveAndEnabled() && cam->projection == host::Projection::Perspective) {
            host::UiSystem::Main().SetWorldCamera(cam->GetTransform(), cam->fieldOfView);
        }
    }
    ~PinnedWorldCamera() { host::UiSystem::Main().SetWorldCamera(nullptr, 0.0f); }
    PinnedWorldCamera(const PinnedWorldCamera &) = delete;
    PinnedWorldCamera &operator=(const PinnedWorldCamera &) = delete;
};

// The price a button shows (its "Text" child, or the named one), or infinity when it shows none.
double ShownPrice(const Tappable &t, const char *labelName = "Text") {
    const host::GameObject *label = t.object->Find(labelName);
    const host::Text *text = label != nullptr ? label->GetComponent<host::Text>() : nullptr;
    double value = 0;
    if (text != nullptr && ReadShownNumber(text->GetText(), value)) {
        return value;
    }
    return std::numeric_limits<double>::infinity();
}

double Wallet() { return CurrencyMgr::Instance().Gold(); }

// A research row whose button is not greyed out (its "unactive" cover hidden).
bool ResearchRowOpen(const Tappable &t) {
    const host::GameObject *cover = t.object->Find("unactive");
    return cover == nullptr || !cover->ActiveSelf();
}

// The diamond reserve: the next CEO hire's price while a CEO is still to hire (hires are
// the lasting sink that pays most), nothing once all are on board. Epic research gets the
// diamonds above it, or a level that is cheap (a quarter of the wallet at most: the hire waits
// a little); a countdown skip, last in line, must be cheap and leave the reserve and the next
// epic level's price.
double DiamondReserve() {
    const CEOMgr &ceos = CEOMgr::Instance();
    return ceos.HasCEOLock() ? ceos.GetHireCost(0) : 0.0;
}

double NextEpicPrice() {
    double cheapest = 0;
    for (const UpgradeInfo *info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Epic)) {
        if (info->IsUnLock() && !info->IsMax() && (cheapest == 0 || info->GetCost() < cheapest)) {
            cheapest = info->GetCost();
        }
    }
    return cheapest;
}

double SpareDiamonds() { return CurrencyMgr::Instance().Diamond() - DiamondReserve(); }

// Moving on pays: the next factory's first floor is affordable (twice its price when a
// countdown lies between the two payments), or there is no next factory (the portal).
bool NextFactoryAffordable(double cash) {
    // Asked only when there is one: the lookup of factory 0 logs an error.
    if (FactoryMgr::Instance().GetNextFactoryID(true) == 0) {
        return true;
    }
    const FactoryInfo *next = FactoryMgr::Instance().GetNextFactory(true);
    if (next == nullptr || next->FloorDic().empty()) {
        return true;
    }
    const FloorInfo &first = *next->FloorDic().front();
    return first.Level() > 0 || first.GetUnlockCost() * (first.TotalUnlockTime > 0 ? 2.0 : 1.0) <= cash;
}

bool IsOverlayBuild(const Tappable &t) { return t.window.empty() && EndsWith(t.path, "Lock/btnUpgrade"); }
bool IsOverlayUpgrade(const Tappable &t) {
    return t.window.empty() && EndsWith(t.path, "productLineUI/btnUpgrade");
}

} // namespace

const char *TapKindName(TapKind kind) {
    switch (kind) {
    case TapKind::Take:
        return "take";
    case TapKind::Close:
        return "close";
    case TapKind::Bonus:
        return "bonus";
    case TapKind::Collect:
        return "collect";
    case TapKind::Build:
        return "build";
    case TapKind::Upgrade:
        return "upgrade";
    case TapKind::Prestige:
        return "prestige";
    case TapKind::Explore:
        return "explore";
    case TapKind::Travel:
        return "travel";
    case TapKind::Camera:
        return "camera";
    }
    return "?";
}

void BotPlayer::ListTappable(std::vector<Tappable> &out) {
    out.clear();
    const glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    host::Scene &scene = host::Scene::Main();
    const PinnedWorldCamera pin;
    for (int i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.GetRoot(i), out, screen, true);
    }
}

void BotPlayer::ListCandidates() {
    m_now.clear();
    const glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    host::Scene &scene = host::Scene::Main();
    for (int i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.GetRoot(i), m_now, screen, false);
    }
    m_reach.assign(m_now.size(), REACH_UNKNOWN);
}

bool BotPlayer::ReachableNow(const host::GameObject *o) {
    for (size_t i = 0; i < m_now.size(); ++i) {
        if (m_now[i].object == o) {
            return Reachable(i);
        }
    }
    return false;
}

bool BotPlayer::Reachable(size_t i) {
    if (m_reach[i] == REACH_UNKNOWN) {
        m_reach[i] = IsTopmostAt(m_now[i]) ? REACH_YES : REACH_NO;
    }
    return m_reach[i] == REACH_YES;
}

bool BotPlayer::AffordableActionExists() {
    const FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    if (factory == nullptr) {
        return false;
    }
    const double cash = Wallet() + factory->Coin();
    // Built floors can level up; of the others only the next one can be built, and not
    // while its construction countdown runs.
    const FloorInfo *next = factory->GetLastFloor(false);
    if (next != nullptr && next->State != FloorState::WaitCutDown && next->GetUnlockCost() <= cash) {
        return true;
    }
    for (const auto &floor : factory->FloorDic()) {
        if (floor->Level() > 0 && !floor->IsMax() && floor->GetUpgradeCost() <= cash) {
            return true;
        }
    }
    return false;
}

void BotPlayer::Step(float dt) {
    host::Pointer &pointer = host::Pointer::Main();
    if (m_dragFrames > 0) {
        m_dragAt += m_dragStep;
        if (--m_dragFrames > 0) {
            pointer.Move(m_dragAt);
        } else {
            pointer.Release(m_dragAt);
        }
        return;
    }
    m_sinceExplore += dt;
    m_sinceCollect += dt;
    m_untilThink -= dt;
    if (m_untilThink > 0) {
        return;
    }
    m_untilThink = thinkSeconds;
    // A hit test is made only for a button a decision would take (most are never asked about).
    const PinnedWorldCamera pin;
    ListCandidates();
    Decide();
}

bool BotPlayer::Decide() { return TakeFromWindows() || PlayMainScreen() || Explore(); }

bool BotPlayer::TakeFromWindows() {
    const std::vector<std::string> &open = WindowMgr::Instance().OpenList();
    const auto foreground =
        std::find_if(open.rbegin(), open.rend(), [](const std::string &w) { return !IsBackground(w); });
    if (foreground == open.rend()) {
        m_windowOpenFor = 0;
        m_researchTabsSeen = 0;
        return false;
    }
    m_windowOpenFor += thinkSeconds;
    const std::string &window = *foreground;
    if (window != "UpgradeWindow") {
        m_researchTabsSeen = 0;
    }
    if (window == "SponsorWindow" && m_windowOpenFor < WINDOW_PATIENCE) {
        // An ad plays out by itself; only an interstitial's skip is worth a tap.
        return TapBest(TapKind::Take, [&](const Tappable &t) {
            return t.window == window && EndsWith(t.path, "btnSkip") ? 1.0 : 0.0;
        });
    }
    if (window == "UpgradeWindow" && m_windowOpenFor < WINDOW_PATIENCE && TakeResearch()) {
        return true;
    }
    if (m_windowOpenFor < WINDOW_PATIENCE && TapBest(TapKind::Take, [&](const Tappable &t) {
            for (const TakeRule &rule : TAKE_RULES) {
                if (t.window == window && rule.window == window && EndsWith(t.path, rule.path)) {
                    return 1.0;
                }
            }
            return 0.0;
        })) {
        return true;
    }
    if (TapBest(TapKind::Close, [&](const Tappable &t) {
            return t.window == window && (EndsWith(t.path, "btnClose") || EndsWith(t.path, "btnNo")) ? 1.0
                                                                                                     : 0.0;
        })) {
        m_windowOpenFor = 0;
        return true;
    }
    // The shop has no close button of its own: the top bar's closes it.
    if (TapBest(TapKind::Close, [](const Tappable &t) {
            return t.window == "TopDataWindow" && EndsWith(t.path, "up/btnClose") ? 1.0 : 0.0;
        })) {
        m_windowOpenFor = 0;
        return true;
    }
    // No close button: the window's empty area closes it (a tap in the corner).
    host::Pointer::Main().Tap({4.0f, 4.0f});
    ++m_taps;
    if (onTap) {
        onTap(TapKind::Close, window + " (outside)");
    }
    m_windowOpenFor = 0;
    return true;
}

bool BotPlayer::TakeResearch() {
    // The cheapest level the shown tab sells that is not greyed out; an epic one (diamonds)
    // only out of the diamonds above the reserve.
    const double spare = std::max(SpareDiamonds(), CHEAP_SHARE * CurrencyMgr::Instance().Diamond());
    bool epicShown = false;
    const Tappable *best = nullptr;
    double bestPrice = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_now.size(); ++i) {
        const Tappable &t = m_now[i];
        if (t.window != "UpgradeWindow" || !EndsWith(t.path, "Btns/btnUpgrade")) {
            continue;
        }
        const bool epic = t.path.find("/Epic/") != std::string::npos;
        epicShown = epicShown || epic;
        const double price = ShownPrice(t, "txtCount");
        if (ResearchRowOpen(t) && (!epic || price <= spare) && price < bestPrice && Reachable(i)) {
            best = &t;
            bestPrice = price;
        }
    }
    if (best != nullptr) {
        Tap(*best, TapKind::Take);
        return true;
    }
    // Each tab looked at once an opening: the epic one only when the spare diamonds cover its
    // cheapest level, the common one (the window may open on either) to come back to.
    m_researchTabsSeen |= epicShown ? SEEN_EPIC : SEEN_COMMON;
    const double epicPrice = NextEpicPrice();
    const bool toEpic =
        !epicShown && (m_researchTabsSeen & SEEN_EPIC) == 0 && epicPrice > 0 && epicPrice <= spare;
    const bool toCommon = epicShown && (m_researchTabsSeen & SEEN_COMMON) == 0;
    if ((toEpic || toCommon) && TapBest(TapKind::Explore, [toEpic](const Tappable &t) {
            return t.window == "UpgradeWindow" &&
                           EndsWith(t.path, toEpic ? "Root/BG/btnEpic" : "Root/BG/btnCommon")
                       ? 1.0
                       : 0.0;
        })) {
        return true;
    }
    // A free level for an advert (common rows).
    return TapBest(TapKind::Take, [](const Tappable &t) {
        return t.window == "UpgradeWindow" && EndsWith(t.path, "Btns/btnAds") ? 1.0 : 0.0;
    });
}

bool BotPlayer::PlayMainScreen() {
    if (TapBest(TapKind::Bonus, [](const Tappable &t) {
            return t.path.find("/FlyReward/") != std::string::npos ? 1.0 : 0.0;
        })) {
        return true;
    }
    const FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    const double wallet = Wallet();
    // The cheapest build or upgrade on screen, bought when the wallet covers it.
    double cheapestShown = std::numeric_limits<double>::infinity();
    const Tappable *cheapest = nullptr;
    for (size_t i = 0; i < m_now.size(); ++i) {
        const Tappable &t = m_now[i];
        if (IsOverlayBuild(t) || IsOverlayUpgrade(t)) {
            const double price = ShownPrice(t);
            if (price < cheapestShown && Reachable(i)) {
                cheapestShown = price;
                cheapest = &t;
            }
        }
    }
    if (cheapest != nullptr && cheapestShown <= wallet) {
        Tap(*cheapest, IsOverlayBuild(*cheapest) ? TapKind::Build : TapKind::Upgrade);
        ++m_purchases;
        return true;
    }
    // Cash waiting in the factory: collect it when a purchase needs it, or now and then.
    if (factory != nullptr && factory->Coin() > 0 &&
        ((wallet < cheapestShown && factory->Coin() + wallet >= cheapestShown) ||
         m_sinceCollect >= COLLECT_SPACING)) {
        if (TapBest(TapKind::Collect, [](const Tappable &t) {
                return EndsWith(t.path, "Root/Bottom/btnCollect") ? 1.0 : 0.0;
            })) {
            m_sinceCollect = 0;
            return true;
        }
    }
    if (TapBest(TapKind::Prestige, [](const Tappable &t) {
            return t.window.empty() && EndsWith(t.path, "productLineUI/btnReset") ? 1.0 : 0.0;
        })) {
        return true;
    }
    // A built-out factory is left as soon as the next one can be started.
    if (factory != nullptr && factory->IsCompleted() && NextFactoryAffordable(wallet) &&
        TapBest(TapKind::Travel, [](const Tappable &t) {
            return EndsWith(t.path, "btnPortal") ? 2.0 : EndsWith(t.path, "btnNext") ? 1.0 : 0.0;
        })) {
        return true;
    }
    if (AffordableActionExists()) {
        // Something affordable is out of reach: the hint button, else a drag of the scene.
        if (TapBest(TapKind::Camera,
                    [](const Tappable &t) { return EndsWith(t.path, "btnNewFloor") ? 1.0 : 0.0; })) {
            return true;
        }
        if (ScrollTowardAffordable(wallet + (factory != nullptr ? factory->Coin() : 0.0))) {
            return true;
        }
    }
    // A countdown runs on the next floor and nothing else is affordable: diamonds skip it when
    // the skip is cheap (a quarter of the wallet at most) and leaves the reserve and the next
    // epic level's price; else a player watches the advert that skips it.
    if (!AffordableActionExists()) {
        const double budget =
            std::min(CHEAP_SHARE * CurrencyMgr::Instance().Diamond(), SpareDiamonds() - NextEpicPrice());
        if (TapBest(TapKind::Build, [budget](const Tappable &t) {
                return t.window.empty() && EndsWith(t.path, "BuildingPermitPending/btnDiamond") &&
                               ShownPrice(t) <= budget
                           ? 1.0
                           : 0.0;
            })) {
            return true;
        }
    }
    if (countdownAds && TapBest(TapKind::Build, [](const Tappable &t) {
            return t.window.empty() && EndsWith(t.path, "BuildingPermitPending/btnSkip") ? 1.0 : 0.0;
        })) {
        return true;
    }
    return false;
}

bool BotPlayer::Explore() {
    if (m_sinceExplore < exploreSeconds) {
        return false;
    }
    m_sinceExplore = 0;
    for (size_t i = 0; i < EXPLORE_BUTTONS.size(); ++i) {
        const std::string_view wanted = EXPLORE_BUTTONS[(m_exploreStep + i) % EXPLORE_BUTTONS.size()];
        if (TapBest(TapKind::Explore,
                    [&](const Tappable &t) { return EndsWith(t.path, wanted) ? 1.0 : 0.0; })) {
            m_exploreStep = static_cast<int>((m_exploreStep + i + 1) % EXPLORE_BUTTONS.size());
            return true;
        }
    }
    return false;
}

bool BotPlayer::TapBest(TapKind kind, const std::function<double(const Tappable &)> &score) {
    const Tappable *best = nullptr;
    double bestScore = 0;
    for (size_t i = 0; i < m_now.size(); ++i) {
        const double s = score(m_now[i]);
        if (s > bestScore && Reachable(i)) {
            best = &m_now[i];
            bestScore = s;
        }
    }
    if (best == nullptr) {
        return false;
    }
    Tap(*best, kind);
    return true;
}

void BotPlayer::Tap(const Tappable &t, TapKind kind) {
    host::Pointer::Main().Tap(t.point);
    m_dragsInVain = 0;
    ++m_taps;
    if (onTap) {
        onTap(kind, t.path);
    }
}

bool BotPlayer::ScrollTowardAffordable(double cash) {
    // The cheapest build or upgrade that cash covers but no finger reaches now: off screen,
    // or on screen under a bar (then another widget is the topmost thing at its centre).
    double cheapest = std::numeric_limits<double>::infinity();
    glm::vec2 target{0.0f};
    std::vector<host::Button *> buttons;
    for (int i = 0; i < host::Scene::Main().RootCount(); ++i) {
        buttons.clear();
        host::Scene::Main().GetRoot(i)->GetComponentsInChildren<host::Button>(buttons);
        for (host::Button *b : buttons) {
            host::GameObject *o = b->GetGameObject();
            if (!CanTap(b) || o->GetComponentInParent<BaseWindow>() != nullptr || ReachableNow(o)) {
                continue;
            }
            Tappable t{o, b, {}, PathOf(o), std::string()};
            if (!(IsOverlayBuild(t) || IsOverlayUpgrade(t)) ||
                !host::UiSystem::Main().ScreenPointOf(o, t.point)) {
                continue;
            }
            const double price = ShownPrice(t);
            if (price <= cash && price < cheapest) {
                cheapest = price;
                target = t.point;
            }
        }
    }
    if (!std::isfinite(cheapest)) {
        return false;
    }
    // A drag that moved nothing (the camera at the end of its range): after a few, give up
    // until something else has been done.
    if (m_dragsInVain > 0 && glm::distance(target, m_lastDragTarget) < 1.0f) {
        if (m_dragsInVain >= MAX_DRAGS_IN_VAIN) {
            return false;
        }
    } else {
        m_dragsInVain = 0;
    }
    m_lastDragTarget = target;
    ++m_dragsInVain;
    return DragToward(target);
}

bool BotPlayer::DragToward(const glm::vec2 &point) {
    const host::UiSystem &ui = host::UiSystem::Main();
    const glm::vec2 screen = ui.ScreenSize();
    // The scene follows the finger, a little faster than it: a finger moving down brings
    // what is above the screen down into view. At most 40 % of the height at a time, from
    // and to points where no widget takes the press.
    const float dy =
        std::clamp((screen.y * 0.5f - point.y) * DRAG_FOLLOW, -DRAG_MOST * screen.y, DRAG_MOST * screen.y);
    constexpr int FRAMES = 12;
    constexpr std::array<float, 4> XS{0.9f, 0.1f, 0.75f, 0.25f};
    for (float fx : XS) {
        const glm::vec2 start{screen.x * fx, screen.y * 0.5f - dy * 0.5f};
        const glm::vec2 end{start.x, start.y + dy};
        if (ui.Raycast(start) != nullptr || ui.Raycast(end) != nullptr) {
            continue;
        }
        m_dragAt = start;
        m_dragStep = {0.0f, dy / FRAMES};
        m_dragFrames = FRAMES;
        host::Pointer::Main().Press(m_dragAt);
        ++m_taps;
        if (onTap) {
            onTap(TapKind::Camera, "drag");
        }
        return true;
    }
    return false;
}

} // namespace autoplay
