#pragma once
// WindowWiring: what a window hears and what its buttons do while it is open,
// declared as one table of the window's class:
//
//     std::span<const WindowWire<ShopWindow>> ShopWindow::Wires() const {
//         static constexpr WindowWire<ShopWindow> wires[] = {
//             {SendType::UseItemChange, &ShopWindow::OnUseItemChange}, // a bus message
//             {BTN_BUY, &ShopWindow::OnBuyClick},                      // a button, by path
//         };
//         return wires;
//     }
//
// BaseWindow wires the table just before the window's InitMsg and unwires it
// just after its ClearMsg, in table order; a button missing from the template
// is logged and skipped (the template contract test lists the table's buttons).
#include "framework/MsgArgs.h"
#include "framework/SendType.h"
#include "framework/SubscriptionSet.h"
#include "ui/ButtonClicks.h"
#include "ui/ChildPath.h"

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace host {
class Button;
class GameObject;
} // namespace host

// One row of a window's table: a bus message and its handler, or a button
// path (under the window's root) and its click handler.
template <class W> struct WindowWire {
    constexpr WindowWire(SendType message, void (W::*onMsg)(const MsgArgs &)) : type(message), onMsg(onMsg) {}
    constexpr WindowWire(ChildPath<host::Button> button, void (W::*onClick)())
        : button(button.path), onClick(onClick) {}

    SendType type{};
    std::string_view button;
    void (W::*onMsg)(const MsgArgs &) = nullptr;
    void (W::*onClick)() = nullptr;
};

class WindowWiring {
public:
    WindowWiring() = default;
    // A cloned window wires its own buttons.
    WindowWiring(const WindowWiring &) {}
    WindowWiring &operator=(const WindowWiring &) { return *this; }

    // Registers the table's messages and adds its click listeners.
    template <class W> void Wire(W *window, host::GameObject *root, std::span<const WindowWire<W>> table) {
        for (const WindowWire<W> &row : table) {
            if (row.onMsg != nullptr) {
                m_messages.Add(row.type, BroadcastCallBack(window, row.onMsg));
            } else if (row.onClick != nullptr) {
                auto onClick = row.onClick;
                AddClick(root, row.button, [window, onClick] { (window->*onClick)(); });
            }
        }
    }
    // Removes exactly what Wire added.
    void Unwire();

    size_t MessageCount() const { return m_messages.Count(); }
    size_t ClickCount() const { return m_clicks.Count(); }

private:
    void AddClick(host::GameObject *root, std::string_view path, std::function<void()> action);

    SubscriptionSet m_messages;
    ButtonClicks m_clicks;
};
