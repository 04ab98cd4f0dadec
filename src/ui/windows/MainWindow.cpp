#include "ui/windows/MainWindow.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "host/scene/GameObject.h"

void MainWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    topRoot = go->Find("Root/Top");
    bottomRoot = go->Find("Root/Bottom");
    flyRewardRoot = go->Find("Root/FlyReward");
}

void MainWindow::OnPreOpen() { ShowBtn(); }

// The latch: hidden while there is no income, revealed for good by the first
// open or floor unlock after income starts.
void MainWindow::ShowBtn() {
    if (isShowBtn) {
        return;
    }
    isShowBtn = FactoryMgr::Instance().HasIncome();
}

void MainWindow::InitMsg() { Send::RegisterMsg(SendType::FloorUnlock, {this, &MainWindow::OnFloorUnlock}); }

void MainWindow::ClearMsg() { Send::UnregisterMsg(SendType::FloorUnlock, {this, &MainWindow::OnFloorUnlock}); }

void MainWindow::OnFloorUnlock(const MsgArgs &) { ShowBtn(); }

void MainWindow::OnOpen() {}

void MainWindow::OnClose() { BaseWindow::OnClose(); }

void MainWindow::OnUpdate(float) {}
