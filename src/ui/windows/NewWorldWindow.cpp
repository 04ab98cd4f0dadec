/*
 * Shows how many factories of this world are complete and lets the player move on when all are.
 * RefreshPoint does the work, at each opening and on each RefreshNewWorld message: it clones
 * missing points, marks them, and sets the text and the cover of the enter button. OnEnterClick
 * does no counting of its own but goes by that cover, so the cover must be up to date before a
 * tap.
 */
#include "ui/windows/NewWorldWindow.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"
#include "ui/panels/PanelColumn.h"
#include "ui/windows/NewWorldPoint.h"

namespace {
constexpr ChildPath<host::Text> TXT_DESC{"Root/TopBG/Text"};
constexpr ChildPath<host::Button> BTN_ENTER{"Root/TopBG/btnEnter"};
constexpr ChildPath<host::Image> IMG_UN_ACTIVE{"Root/TopBG/btnEnter/unactive"};
constexpr ChildPath<> POINT_PREFAB{"Root/TopBG/point/pointBg"};
constexpr const char *DESC = "COMPLETE {0} FACTORIES\nTO ENTER\nDAIRY FARM!";
} // namespace

NewWorldWindow::NewWorldWindow() = default;
// A copy made from the template starts without points: they are cloned in the copy's own tree.
NewWorldWindow::NewWorldWindow(const NewWorldWindow &other) : BaseWindowWrapper(other) {}
// Defined here because the header only declares NewWorldPoint, and deleting the points needs the
// complete type.
NewWorldWindow::~NewWorldWindow() = default;

std::span<const ChildControl> NewWorldWindow::ChildControls() const {
    static const ChildControl controls[] = {TXT_DESC, BTN_ENTER, IMG_UN_ACTIVE, POINT_PREFAB};
    return controls;
}

void NewWorldWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    txtDesc = TXT_DESC.Bind(go);
    btnEnter = BTN_ENTER.Bind(go);
    imgUnActive = IMG_UN_ACTIVE.Bind(go);
    host::GameObject *point = POINT_PREFAB.Bind(go);
    pointPrefab = point != nullptr ? &point->GetTransform() : nullptr;
    if (point != nullptr) {
        // The template is only a source for clones; left active, it would show as an extra point.
        point->SetActive(false);
    }
}

void NewWorldWindow::OnPreOpen() { RefreshPoint(); }

void NewWorldWindow::RefreshPoint() {
    const FactoryMgr &mgr = FactoryMgr::Instance();
    const int n = mgr.GetPointCount();
    int done = 0;
    for (int i = 0; i < n; ++i) {
        // Points are made on demand and reused, so the list grows by one just when i reaches its
        // end.
        if (static_cast<size_t>(i) == pointList.size()) {
            host::GameObject *copy =
                PanelColumn::CloneRow(pointPrefab != nullptr ? pointPrefab->GetGameObject() : nullptr);
            if (copy == nullptr) {
                // Stopping early leaves done below n, so the cover stays on: with n = 3 and a
                // failed third clone, done is 2 at most.
                break;
            }
            pointList.push_back(std::make_unique<NewWorldPoint>(copy));
        }
        const bool complete = mgr.IsFactoryInfoComplete(i);
        pointList[static_cast<size_t>(i)]->Show(complete);
        done += complete ? 1 : 0;
    }
    // Hides points left from a larger count. A negative n is raised to 0 first, as the cast would
    // turn it into a huge index and the loop would hide nothing.
    for (size_t i = static_cast<size_t>(std::max(n, 0)); i < pointList.size(); ++i) {
        pointList[i]->Clear();
    }
    Util::SetText(txtDesc, DESC, {std::to_string(n)});
    if (imgUnActive != nullptr) {
        // With 2 of 3 factories complete the cover stays; at 3 of 3 it goes.
        imgUnActive->GetGameObject()->SetActive(done < n);
    }
}

std::span<const WindowWire<NewWorldWindow>> NewWorldWindow::Wires() const {
    static constexpr WindowWire<NewWorldWindow> wires[] = {
        {BTN_ENTER, &NewWorldWindow::OnEnterClick},
        {SendType::RefreshNewWorld, &NewWorldWindow::OnRefreshNewWorld},
    };
    return wires;
}

void NewWorldWindow::OnRefreshNewWorld(const MsgArgs &) { RefreshPoint(); }

void NewWorldWindow::OnEnterClick() {
    if (imgUnActive != nullptr && imgUnActive->GetGameObject()->ActiveSelf()) {
        return;
    }
    Send::SendMsg(SendType::HidePortal);
    FactoryMgr::Instance().EnterNextWorld();
    CloseWindow();
}
