#pragma once
// ViewerApp: shows one template alone, for building art piece by piece
// (`stackyard --view PATH`). A sprite path ("Atlas/UI/coin_02a") shows the
// sprite at its native size on a plain backdrop; a UI template ("ui/...")
// sits on a screen canvas; a model template ("Prefab/...") stands in front of
// a camera framed on it while it turns; a world-space overlay faces a camera
// framed on its rect. An atlas path ("Atlas/UI") shows a
// contact sheet of every sprite in it with its name.
#include <string>

#include "host/AppDriver.h"

namespace host {
class GameObject;
}

class ViewerApp final : public host::App {
public:
    explicit ViewerApp(std::string path) : m_path(std::move(path)) {}
    void Start() override;
    void Frame() override;
    void FocusChanged(bool) override {}
    void Quit() override {}
    // False when the path named nothing that could be shown (logged).
    bool Ok() const { return m_ok; }
    // A contact sheet is drawn on the full 1080 x 1920 reference canvas, one pixel per reference pixel.
    static bool IsSheet(const std::string &path);
    // The driver to stop when there is nothing to show.
    void SetDriver(host::AppDriver *driver) { m_driver = driver; }

private:
    bool ShowSprite();
    bool ShowSheet(const std::string &atlas);
    bool ShowTemplate();
    void ShowWorldCanvas(const host::GameObject &tmpl);

    std::string m_path;
    bool m_ok = false;
    host::AppDriver *m_driver = nullptr;
};
