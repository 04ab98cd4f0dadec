#pragma once
// BotPlayer: plays the running game through the pointer, as a player would.
// Every think interval it lists the buttons a finger could tap right now
// (active, interactable, on screen and the topmost thing under their centre,
// world-space overlays included), picks one by a plain greedy plan and taps
// it through the pointer feed. It reads the game's state only to judge prices
// and progress; every action is a tap (or a drag of the scene to bring an
// overlay into view).
//
// The plan, most urgent first: take what an open window offers (the offline
// reward by ad, a bonus, a new world, a new floor's OK), close any other window,
// catch the bonus box, collect the factory's cash, take the cheapest affordable
// build or upgrade, prestige when offered, skip a countdown with diamonds when
// that is cheap and nothing else is affordable, then now and then look into
// missions, achievements, research (the epic tab with the diamonds above the
// next CEO hire), CEOs and the spin wheel, and move on to the next factory or
// world when the current one is done.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace host {
class Button;
class GameObject;
} // namespace host

namespace autoplay {

// A button a finger could tap now.
struct Tappable {
    host::GameObject *object = nullptr;
    host::Button *button = nullptr;
    glm::vec2 point{0.0f};
    std::string path;   // from the scene root: names joined by "/"
    std::string window; // the open window it belongs to ("" for the scene's overlays)
};

// What a tap is for, in the report.
enum class TapKind { Take, Close, Bonus, Collect, Build, Upgrade, Prestige, Explore, Travel, Camera };
const char *TapKindName(TapKind kind);

class BotPlayer {
public:
    // Seconds of game time between two decisions (a player's pace).
    float thinkSeconds = 0.4f;
    // Seconds between two looks into the side windows (missions, research, ...).
    float exploreSeconds = 45.0f;
    // Whether the bot watches the advert that skips a floor's construction countdown.
    bool countdownAds = true;

    // Once per frame, after the game's frame.
    void Step(float dt);

    // Everything tappable now, in scene order (also used by tests).
    static void ListTappable(std::vector<Tappable> &out);

    // Counters for the report
    int Taps() const { return m_taps; }
    int Purchases() const { return m_purchases; }
    // Called for each tap with its kind and the button's path.
    std::function<void(TapKind, const std::string &)> onTap;
    // True when some build or upgrade is affordable now (read from the game's state).
    static bool AffordableActionExists();

private:
    // The buttons on screen that can be tapped, each hit-tested only when a decision asks.
    void ListCandidates();
    bool Reachable(size_t index);
    bool ReachableNow(const host::GameObject *object);
    bool Decide();
    bool TakeFromWindows();
    bool TakeResearch();
    bool PlayMainScreen();
    bool Explore();
    bool TapBest(TapKind kind, const std::function<double(const Tappable &)> &score);
    void Tap(const Tappable &t, TapKind kind);
    bool ScrollTowardAffordable(double cash);
    bool DragToward(const glm::vec2 &point);

    std::vector<Tappable> m_now;
    static constexpr signed char REACH_UNKNOWN = -1, REACH_NO = 0, REACH_YES = 1;
    std::vector<signed char> m_reach; // per m_now entry
    float m_untilThink = 0;
    float m_sinceExplore = 0;
    float m_sinceCollect = 0;
    float m_windowOpenFor = 0;
    int m_exploreStep = 0;
    // The research window's tabs looked at since it opened.
    static constexpr int SEEN_COMMON = 1, SEEN_EPIC = 2;
    int m_researchTabsSeen = 0;
    int m_taps = 0;
    int m_purchases = 0;
    // A drag in progress: frames left and the per-frame step.
    int m_dragFrames = 0;
    glm::vec2 m_dragAt{0.0f};
    glm::vec2 m_dragStep{0.0f};
    // Drags toward the same point in a row (the camera did not move), and that point.
    int m_dragsInVain = 0;
    glm::vec2 m_lastDragTarget{0.0f};
};

} // namespace autoplay
