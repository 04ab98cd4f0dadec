#pragma once
// CEOView: one CEO row of the CEO window (icon, level, name, skills, the level
// price and its button, the lock cover of a CEO not yet hired). Rows are made
// from the row template on demand and kept.
#include "ui/ChildPath.h"

#include <span>
#include <string>

namespace host {
class Button;
class GameObject;
class Image;
class Text;
} // namespace host
class CEOInfo;

class CEOView {
public:
    // Binds the row and wires its upgrade button for the row's life.
    explicit CEOView(host::GameObject *row);

    void SetData(CEOInfo *info);
    void Refresh();
    void Clear();
    void OnUpgradeClick();

    // The skill lines of a CEO at its level: each skill's text with its signed
    // value (a percentage, or minutes away), one line per skill.
    static std::string SkillText(const CEOInfo &info);
    // The price of the CEO's next level, as shown.
    static std::string CostText(const CEOInfo &info);
    static std::span<const ChildControl> Controls();

    host::GameObject *go;
    host::Image *imgIcon = nullptr;
    host::Text *txtLv = nullptr;
    host::Text *txtTitle = nullptr;
    host::Text *txtDesc = nullptr;
    host::Text *txtCost = nullptr;
    host::Button *btnUpgrade = nullptr;
    host::GameObject *imgLock = nullptr;
    CEOInfo *ceoInfo = nullptr;
};
