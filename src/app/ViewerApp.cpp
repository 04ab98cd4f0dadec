/*
 * Shows the one item a path names, then ticks the interface and the scene every frame. Start
 * chooses by the form of the path: a bare atlas folder becomes a sheet, a longer atlas path a
 * single sprite, and the rest go to the template loader, which splits again into world-space
 * canvas, interface and model. Each branch builds its objects in the main scene and reports
 * whether it had something to show. A failure asks the driver to quit, so SetDriver has to be
 * called before Start.
 */
#include "app/ViewerApp.h"

#include "app/GameTypes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "host/AssetRoot.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/physics/PhysicsComponents.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderComponents.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiComponents.h"
#include "host/ui/UiSystem.h"

namespace {

// A full turn takes 360 / 30 = 12 seconds.
constexpr float TURN_DEGREES_PER_SECOND = 30.0f;
constexpr glm::vec4 BACKDROP{0.80f, 0.86f, 0.92f, 1.0f};

// Turns its object about the vertical axis.
class Turntable : public host::ComponentOf<Turntable> {
protected:
    void Update(float dt) override {
        host::Transform *t = GetTransform();
        glm::vec3 e = t->LocalEulerAngles();
        t->SetLocalEulerAngles({e.x, e.y + TURN_DEGREES_PER_SECOND * dt, e.z});
    }
};

host::GameObject *MakeCanvas() {
    host::GameObject *canvas = host::Scene::Main().Create("ViewerCanvas", true);
    canvas->AddComponent<host::Canvas>();
    host::GameObject *backdrop = canvas->CreateChild("Backdrop", true);
    // Anchors on opposite corners with a zero size delta stretch the backdrop over the whole
    // canvas.
    backdrop->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    backdrop->GetRectTransform()->SetSizeDelta({0, 0});
    backdrop->AddComponent<host::Image>()->SetColor(BACKDROP);
    return canvas;
}

// The world-space box around every model part of `root`.
bool ModelBounds(const host::GameObject &root, glm::vec3 &lo, glm::vec3 &hi) {
    std::vector<host::MeshRenderer *> meshes;
    root.GetComponentsInChildren(meshes, true);
    // The box starts inside out so that the first corner replaces both ends. With no meshes it
    // stays that way, so callers must check the result before using lo and hi.
    lo = glm::vec3(1e9f);
    hi = glm::vec3(-1e9f);
    for (const host::MeshRenderer *m : meshes) {
        const glm::mat4 &w = m->GetTransform()->LocalToWorld();
        // The three low bits of i pick the side on each axis: i = 5 (binary 101) gives +x, -y, +z.
        // All eight corners are transformed because a rotated part may reach furthest with any of
        // them.
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner((i & 1 ? 0.5f : -0.5f) * m->size.x, (i & 2 ? 0.5f : -0.5f) * m->size.y,
                             (i & 4 ? 0.5f : -0.5f) * m->size.z);
            glm::vec3 p(w * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    return !meshes.empty();
}

} // namespace

// "Atlas/UI" is a sheet; "Atlas/UI/coin_02a" is not, because of its second slash, nor is "Atlas/"
// with no name after it.
bool ViewerApp::IsSheet(const std::string &path) {
    return path.rfind("Atlas/", 0) == 0 && path.find('/', 6) == std::string::npos && path.size() > 6;
}

bool ViewerApp::ShowSheet(const std::string &atlas) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception and ends in the error below.
    for (const auto &entry : fs::directory_iterator(fs::path(host::AssetRoot()) / "Atlas" / atlas, ec)) {
        if (entry.path().extension() == ".png") {
            names.push_back(entry.path().stem().string());
        }
    }
    if (names.empty()) {
        host::Log::Error("cannot view " + m_path + ": no sprites in it");
        return false;
    }
    // Directory order is unspecified, so sorting keeps the layout the same from run to run.
    std::sort(names.begin(), names.end());
    // As many columns as keep the cells about square on the portrait canvas.
    int count = static_cast<int>(names.size());
    // For 24 sprites, sqrt(24 * 0.5625) is about 3.67, so 4 columns; the rows round up to 6, and
    // each cell is 270 x 320.
    int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * 1080.0 / 1920.0))));
    int rows = (count + cols - 1) / cols;
    glm::vec2 cell(1080.0f / cols, 1920.0f / rows);
    host::GameObject *canvas = MakeCanvas();
    for (int i = 0; i < count; ++i) {
        // Positions count from the canvas centre with y upwards. In 270 x 320 cells, sprite 5
        // falls in column 1, row 1, with its centre at (-135, 480).
        glm::vec2 centre(-540.0f + cell.x * (i % cols + 0.5f), 960.0f - cell.y * (i / cols + 0.5f));
        host::GameObject *sprite = canvas->CreateChild(names[i], true);
        sprite->GetRectTransform()->SetSize(glm::vec2(std::min(cell.x, cell.y) * 0.7f));
        // Raising the sprite by a tenth of the cell leaves room for the label: its lower edge
        // stays at or above -0.25 of the cell height, and the label's top is at -0.3.
        sprite->GetRectTransform()->SetAnchoredPosition(centre + glm::vec2(0, cell.y * 0.1f));
        auto *image = sprite->AddComponent<host::Image>();
        image->SetSprite(atlas, names[i]);
        image->preserveAspect = true;
        host::GameObject *label = canvas->CreateChild(names[i] + "_name", true);
        label->GetRectTransform()->SetSize({cell.x, cell.y * 0.2f});
        label->GetRectTransform()->SetAnchoredPosition(centre - glm::vec2(0, cell.y * 0.4f));
        auto *text = label->AddComponent<host::Text>();
        text->SetText(names[i]);
        text->SetFontSize(std::min(20.0f, cell.y * 0.14f));
        text->SetAlignment(host::TextAnchor::MiddleCenter);
        text->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
    }
    return true;
}

bool ViewerApp::ShowSprite() {
    // "Atlas/<atlas>/<sprite>"
    std::string rest = m_path.substr(6);
    size_t slash = rest.find('/');
    // A bare "Atlas/" also arrives here, since IsSheet turns it down, and fails for want of a
    // slash. Slashes after the first stay in the sprite name.
    if (slash == std::string::npos || slash == 0 || slash + 1 >= rest.size()) {
        host::Log::Error("cannot view " + m_path + ": a sprite path is Atlas/<atlas>/<sprite>");
        return false;
    }
    host::GameObject *canvas = MakeCanvas();
    host::GameObject *sprite = canvas->CreateChild("Sprite", true);
    auto *image = sprite->AddComponent<host::Image>();
    image->SetSprite(rest.substr(0, slash), rest.substr(slash + 1));
    // Must come before the size is read below, as the scale is worked out from the native size.
    if (!image->SetNativeSize()) {
        host::Log::Error("cannot view " + m_path + ": no such sprite");
        return false;
    }
    // Small sprites are enlarged to a readable size, big ones shrunk to fit.
    glm::vec2 size = sprite->GetRectTransform()->Size();
    // A longer side of 64 is scaled by 9.375 to 600, 800 stays as it is, and 2000 is halved to
    // 1000 by the check that follows.
    float scale = std::clamp(600.0f / std::max(size.x, size.y), 1.0f, 1000.0f);
    if (std::max(size.x, size.y) * scale > 1000.0f) {
        scale = 1000.0f / std::max(size.x, size.y);
    }
    sprite->GetRectTransform()->SetSize(size * scale);
    return true;
}

void ViewerApp::ShowWorldCanvas(const host::GameObject &tmpl) {
    // An overlay meant for a model: at the origin, facing a camera framed on its rect.
    host::GameObject *overlay = host::GameObject::Instantiate(tmpl, nullptr);
    overlay->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    glm::vec2 size = overlay->GetRectTransform()->Size() * glm::vec2(overlay->GetTransform().LossyScale());
    host::GameObject *camObj = host::Scene::Main().Create("Main Camera");
    auto *camera = camObj->AddComponent<host::Camera>();
    camera->isMain = true;
    camera->backgroundColor = {0.55f, 0.62f, 0.70f, 1.0f}; // mid grey-blue: light and dark overlays both show
    // Half the height the view must cover, with the width converted through the 1080 / 1920
    // aspect. A rect 2 wide and 1 high needs 1 / 0.5625 = 1.78, or 2.13 with the margin. The 0.01
    // floor keeps the distance above zero for an empty rect.
    float halfHeight = std::max({size.y * 0.5f, size.x * 0.5f / 0.5625f, 0.01f}) * 1.2f;
    float distance = halfHeight / std::tan(glm::radians(camera->fieldOfView * 0.5f));
    camera->nearClip = std::max(0.001f, distance * 0.1f);
    camera->farClip = distance * 10.0f;
    camObj->GetTransform().SetPosition({0.0f, 0.0f, -distance});
}

bool ViewerApp::ShowTemplate() {
    std::shared_ptr<const host::GameObject> tmpl = host::Resources::Get().LoadTemplate(m_path);
    if (!tmpl) {
        host::Log::Error("cannot view " + m_path + ": no such template");
        return false;
    }
    // Tested before the plain interface case, which would otherwise catch world-space canvases
    // too, as they also have a rect.
    if (const host::Canvas *canvas = tmpl->GetComponent<host::Canvas>(); canvas && !canvas->IsScreenSpace()) {
        ShowWorldCanvas(*tmpl);
        return true;
    }
    if (tmpl->GetRectTransform()) {
        // A template with its own canvas stands at the root; others need one made for them.
        host::GameObject *parent = tmpl->GetComponent<host::Canvas>() ? nullptr : MakeCanvas();
        host::GameObject::Instantiate(*tmpl, parent);
        return true;
    }
    // A model: sky camera, sun, and the model turning in front of it.
    host::Scene &scene = host::Scene::Main();
    host::GameObject *stand = scene.Create("Turntable");
    host::GameObject::Instantiate(*tmpl, stand);
    glm::vec3 lo, hi;
    // Without meshes a unit cube stands in, so the camera still gets a finite distance.
    if (!ModelBounds(*stand, lo, hi)) {
        lo = glm::vec3(-0.5f);
        hi = glm::vec3(0.5f);
    }
    glm::vec3 centre = (lo + hi) * 0.5f;
    // Radius of the box, so the model stays framed as it turns.
    float radius = std::max(glm::length(hi - lo) * 0.5f, 0.1f);
    // Puts the middle of the box at the origin before the pivot takes over, so an off-centre model
    // spins in place instead of circling.
    stand->GetTransform().SetPosition(-centre);
    host::GameObject *pivot = scene.Create("Pivot");
    stand->SetParent(pivot, true);
    pivot->AddComponent<Turntable>();
    host::GameObject *camObj = scene.Create("Main Camera");
    auto *camera = camObj->AddComponent<host::Camera>();
    camera->isMain = true;
    camera->fieldOfView = 40.0f;
    // Far enough that the turning model fits the narrow side of the portrait window.
    float distance = radius / std::tan(glm::radians(camera->fieldOfView * 0.5f) * 0.5625f) * 1.1f;
    // For radius 1 the distance is about 5.53, so the clip planes lie at 3.53 and 9.53, with the
    // whole turning model between them.
    camera->nearClip = std::max(0.01f, distance - radius * 2.0f);
    camera->farClip = distance + radius * 4.0f;
    camObj->GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    // Needs the tilt set above, since backing away along the forward direction is what keeps the
    // origin in mid-view.
    camObj->GetTransform().SetPosition(-camObj->GetTransform().Forward() * distance);
    host::GameObject *sun = scene.Create("Sun");
    sun->AddComponent<host::Light>();
    sun->GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    return true;
}

void ViewerApp::Start() {
    RegisterGameTypes();
    if (IsSheet(m_path)) {
        m_ok = ShowSheet(m_path.substr(6));
    } else {
        m_ok = m_path.rfind("Atlas/", 0) == 0 ? ShowSprite() : ShowTemplate();
    }
    if (!m_ok && m_driver) {
        m_driver->RequestQuit();
    }
}

void ViewerApp::Frame() {
    host::UiSystem::Main().Update();
    // Runs between the two interface passes, so the late one follows whatever the components
    // changed this frame.
    host::Scene::Main().Update(host::Services::Get().Time().DeltaTime());
    host::UiSystem::Main().LateUpdate();
}
