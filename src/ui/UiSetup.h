#pragma once
// UiSetup: brings the window layer up at start-up. Registers the window
// classes and the ui components for templates, routes the lower layers'
// window requests to WindowMgr, makes the 2D root, and puts the desktop
// sponsor cards behind the ad manager.
class UiSetup {
public:
    // Template registrations only (tests that build windows call this alone).
    static void RegisterTypes();
    // Everything above; safe to call more than once.
    static void Init();
};
