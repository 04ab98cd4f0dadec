#include "ui/windows/BattleWindow.h"

#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

void BattleWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    txtInfo = Util::GetChildControl<host::Text>(go, "Root/txtInfo");
    btnFirst = Util::GetChildControl<host::Button>(go, "Root/btnFirst");
    btnSecond = Util::GetChildControl<host::Button>(go, "Root/btnSecond");
}

void BattleWindow::InitMsg() {
    if (btnFirst != nullptr) {
        m_listener = btnFirst->onClick.AddListener([] {});
    }
}

void BattleWindow::ClearMsg() {
    if (btnFirst != nullptr) {
        btnFirst->onClick.RemoveListener(m_listener);
    }
}
