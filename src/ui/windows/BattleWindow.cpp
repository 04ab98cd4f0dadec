/*
 * Ties three paths under the window's object to typed pointers and wires the first button to its
 * handler. ChildControls, InitCtrl and Wires all read the same path constants, so a child renamed
 * in the template is changed here in one place.
 */
#include "ui/windows/BattleWindow.h"

#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"

namespace {
constexpr ChildPath<host::Text> TXT_INFO{"Root/txtInfo"};
constexpr ChildPath<host::Button> BTN_FIRST{"Root/btnFirst"};
constexpr ChildPath<host::Button> BTN_SECOND{"Root/btnSecond"};
} // namespace

std::span<const ChildControl> BattleWindow::ChildControls() const {
    static const ChildControl controls[] = {TXT_INFO, BTN_FIRST, BTN_SECOND};
    return controls;
}

void BattleWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    txtInfo = TXT_INFO.Bind(go);
    btnFirst = BTN_FIRST.Bind(go);
    btnSecond = BTN_SECOND.Bind(go);
}

std::span<const WindowWire<BattleWindow>> BattleWindow::Wires() const {
    static constexpr WindowWire<BattleWindow> wires[] = {{BTN_FIRST, &BattleWindow::OnFirstClick}};
    return wires;
}
