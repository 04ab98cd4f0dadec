#pragma once
// BaseWindowWrapper<T>: a window with a class-wide accessor. T::Instance()
// returns the window of class T, creating it hidden on first use (null when it
// cannot be made). T names itself with `static constexpr const char *CLASS_NAME`
// and may declare its messages and buttons as a table,
// `std::span<const WindowWire<T>> Wires() const` (WindowWiring.h).
#include "host/ui/Button.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

template <class T, class Base = BaseWindow> class BaseWindowWrapper : public Base {
public:
    static T *Instance() {
        if (s_instance == nullptr) {
            s_instance = dynamic_cast<T *>(WindowMgr::Instance().GetWindow(T::CLASS_NAME));
        }
        return s_instance;
    }
    ~BaseWindowWrapper() override {
        if (s_instance == this) {
            s_instance = nullptr;
        }
    }
    std::vector<ChildControl> WiredControls() const override {
        std::vector<ChildControl> out;
        if constexpr (requires(const T &t) { t.Wires(); }) {
            for (const WindowWire<T> &row : static_cast<const T *>(this)->Wires()) {
                if (!row.button.empty()) {
                    out.push_back(ChildPath<host::Button>{row.button});
                }
            }
        }
        return out;
    }
    std::unique_ptr<host::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T &>(*this));
    }

protected:
    void WireTable(WindowWiring &wiring) override {
        if constexpr (requires(const T &t) { t.Wires(); }) {
            T *self = static_cast<T *>(this);
            wiring.Wire(self, this->GetGameObject(), self->Wires());
        }
    }

    BaseWindowWrapper() { this->SetClassName(T::CLASS_NAME); }
    BaseWindowWrapper(const BaseWindowWrapper &) = default;

private:
    static inline T *s_instance = nullptr;
};
