#pragma once
// SavedFigures: what a player has earned, read from the running game, each
// figure beside the store key it is saved under: the wallet, the diamonds,
// every factory's cash, every floor's level and prestige, the achievement
// counts, the current world and factory. The soak compares them with the store
// at every periodic save (the save must hold exactly what the game has) and
// after every restart (the game must come back with what the save held).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

struct SavedFigure {
    std::string name; // "factory 2 cash"
    std::string key;  // its store key
    double value = 0; // as the game holds it, rounded the way the save writes it
    // Saved value when the key is absent; NaN: the game has its own default, not compared.
    double absent = 0;
    // Figures saved only now and then (a factory's cash, the counts): the game may hold more
    // than the save between saves, and get more on a restart (offline earnings).
    bool mayGrow = false;
    // How far the save may stand above the game: the wallet keeps an amount ending in .5 rounded
    // to even but stores the amount itself, whose whole-number text rounds halves up.
    double saveMayLead = 0;
};

// Every figure; or only the money (the wallet, the diamonds, each factory's cash).
std::vector<SavedFigure> GameFigures();
std::vector<SavedFigure> MoneyFigures();

// The stored text of a key, or nothing when the store does not have it.
using StoredText = std::function<std::optional<std::string>(const std::string &key)>;

// How a figure must compare with the save.
enum class SaveRule {
    Saved,    // just saved: equal
    Restored, // just restored from the save: equal, or above for the growing figures
    UpToDate, // any frame: equal, or (growing figures) the save behind the game, never ahead
};

// The figures that break the rule against what is stored, described; empty when none does.
std::vector<std::string> CompareFigures(const std::vector<SavedFigure> &figures, const StoredText &stored,
                                        SaveRule rule);

} // namespace autoplay
