/*
 * Turns the running game's state into a flat list of named numbers with their store keys, then
 * checks that list against any source of stored text. MoneyFigures is the short list and
 * GameFigures extends it. CompareFigures knows nothing of the game: each figure carries its own
 * tolerance for a missing key, for growth and for rounding, and the rule passed in decides whether
 * growth counts.
 */
#include "SavedFigures.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "meta/AchievementData.h"
#include "meta/AchievementMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefFloor.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace autoplay {

namespace {

// NaN marks a figure that has no comparable value when its key is absent; it has to be tested with
// isnan, as NaN equals nothing, itself included.
constexpr double GAME_DEFAULT = std::numeric_limits<double>::quiet_NaN();

// A wallet amount as the save writes it: whole-number text.
double AsSaved(double amount) { return std::strtod(LocalSave::FormatDouble(amount).c_str(), nullptr); }

std::string Shown(double v) { return LocalSave::FormatDouble(v); }

} // namespace

std::vector<SavedFigure> MoneyFigures() {
    std::vector<SavedFigure> out;
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    // The final 1 allows for halves: at 2.5 the wallet holds 2 while the stored text reads 3, so
    // the save may stand one above the game.
    out.push_back({"the wallet", std::string(SaveKeys::GOLD), AsSaved(wallet.Gold()), 0, false, 1});
    out.push_back({"the diamonds", std::string(SaveKeys::DIAMOND), AsSaved(wallet.Diamond())});
    // Factory cash may grow, so a save that is behind passes except right after saving.
    for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
        out.push_back({"factory " + std::to_string(id) + " cash", SaveKeys::FactoryCoin(id),
                       AsSaved(factory->Coin()), 0, true});
    }
    return out;
}

std::vector<SavedFigure> GameFigures() {
    std::vector<SavedFigure> out = MoneyFigures();
    FactoryMgr &factories = FactoryMgr::Instance();
    out.push_back({"the world", std::string(SaveKeys::CUR_WORLD_ID_KEY),
                   static_cast<double>(factories.CurWorldID()), GAME_DEFAULT});
    out.push_back({"the current factory", std::string(SaveKeys::CURRENT_FACTORY_ID_KEY),
                   static_cast<double>(factories.CurFactoryID()), GAME_DEFAULT});
    for (const auto &[id, factory] : factories.FactoryDic()) {
        const std::string name = "factory " + std::to_string(id);
        // The keys take the floor id and the owning factory from the floor's reference row, not
        // from the dictionary being walked.
        for (const auto &floor : factory->FloorDic()) {
            const int floorId = floor->RefFloor->FloorID;
            const int owner = floor->RefFloor->Factory;
            const std::string where = name + " floor " + std::to_string(floorId);
            out.push_back({where + " level", SaveKeys::FloorLevel(floorId, owner),
                           static_cast<double>(floor->Level())});
            out.push_back({where + " prestige", SaveKeys::FloorPrestigeLevel(floorId, owner),
                           static_cast<double>(floor->PrestigeLv())});
        }
    }
    for (const AchievementData *a : AchievementMgr::Instance().GetDataList()) {
        out.push_back({"achievement " + std::to_string(a->refAchievement->Index) + " count",
                       SaveKeys::AchievementCurValue(a->refAchievement->Index),
                       static_cast<double>(a->CurValue()), 0, true});
    }
    return out;
}

std::vector<std::string> CompareFigures(const std::vector<SavedFigure> &figures, const StoredText &stored,
                                        SaveRule rule) {
    std::vector<std::string> out;
    for (const SavedFigure &f : figures) {
        const std::optional<std::string> text = stored(f.key);
        // Without a stored value and without a known default there is nothing to compare, so the
        // figure is passed over.
        if (!text && std::isnan(f.absent)) {
            continue;
        }
        const double saved = text ? std::strtod(text->c_str(), nullptr) : f.absent;
        // Say a growing figure is 120 in the game and 100 in the save: it passes under Restored
        // and UpToDate but fails under Saved. With 100 in the game and 120 in the save it fails
        // under every rule unless saveMayLead is at least 20. A NaN in the game fails all three
        // tests and is reported.
        const bool ok = f.value == saved || (saved > f.value && saved - f.value <= f.saveMayLead) ||
                        (rule != SaveRule::Saved && f.mayGrow && f.value > saved);
        if (!ok) {
            out.push_back(f.name + " is " + Shown(f.value) + " in the game, " + Shown(saved) +
                          (text ? "" : " (absent)") + " in the save");
        }
    }
    return out;
}

} // namespace autoplay
