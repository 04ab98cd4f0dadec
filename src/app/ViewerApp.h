#pragma once
// ViewerApp: shows one template alone, for building art piece by piece
// (`stackyard --view PATH`). A sprite path ("Atlas/UI/coin_02a") shows the
// sprite at its native size on a plain backdrop; a UI template ("ui/...")
// sits on a screen canvas; a model template ("Prefab/...") stands in front of
// a camera framed on it while it turns.
#include <string>

#include "host/AppDriver.h"

class ViewerApp final : public host::App {
public:
    explicit ViewerApp(std::string path) : m_path(std::move(path)) {}
    void Start() override;
    void Frame() override;
    void FocusChanged(bool) override {}
    void Quit() override {}
    // False when the path named nothing that could be shown (logged).
    bool Ok() const { return m_ok; }
    // The driver to stop when there is nothing to show.
    void SetDriver(host::AppDriver *driver) { m_driver = driver; }

private:
    bool ShowSprite();
    bool ShowTemplate();

    std::string m_path;
    bool m_ok = false;
    host::AppDriver *m_driver = nullptr;
};
