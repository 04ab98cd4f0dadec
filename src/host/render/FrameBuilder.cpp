#include "host/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "host/render/Camera.h"
#include "host/render/Headroom.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderAssets.h"
#include "host/render/SmallSort.h"
#include "host/scene/GameObject.h"
#include "host/scene/Layers.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"

namespace host {

namespace {

// Receivers of shadows are found through a grid of square cells in XZ; one that spans more
// cells than this is checked for every caster instead.
constexpr float SHADOW_CELL = 1.0f;
constexpr int MAX_RECEIVER_CELLS = 64;

int64_t CellKey(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }

int CellOf(float v) {
    float c = std::floor(v / SHADOW_CELL);
    return std::isfinite(c) ? static_cast<int>(std::clamp(c, -1e9f, 1e9f)) : 0;
}

// The six clip planes of a view-projection matrix (inside: dot >= 0).
void ExtractPlanes(const glm::mat4 &m, glm::vec4 planes[6]) {
    glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(glm::vec3(planes[i]));
        planes[i] /= len > 0.0f ? len : 1.0f;
    }
}

bool SphereVisible(const glm::vec4 planes[6], const glm::vec3 &centre, float radius) {
    for (int i = 0; i < 6; ++i) {
        if (glm::dot(glm::vec3(planes[i]), centre) + planes[i].w < -radius) {
            return false;
        }
    }
    return true;
}

// FNV-1a over raw bytes, eight at a time: placements are compared exactly, so their bits are what
// counts (each step is a one-to-one map of the hash so far, so inputs differing in one word never
// collide). A byte at a time was a fifth of the factory screen's frame build.
uint64_t HashBytes(const void *data, size_t size, uint64_t h = 1469598103934665603ull) {
    const auto *p = static_cast<const unsigned char *>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i) {
        h = (h ^ p[i]) * 1099511628211ull;
    }
    return h;
}

uint64_t LookOf(const MeshKey &key, const MeshInstance &instance) {
    uint64_t h = HashBytes(&instance.model, sizeof(instance.model));
    h = HashBytes(&instance.color, sizeof(instance.color), h);
    h = HashBytes(&key.kind, sizeof(key.kind), h);
    h = HashBytes(&key.shape, sizeof(key.shape), h);
    return HashBytes(&key.detail, sizeof(key.detail), h);
}

void NormalColumns(const glm::mat4 &model, MeshInstance &inst) {
    glm::mat3 m(model);
    float det = glm::determinant(m);
    glm::mat3 n = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(m)) : glm::mat3(1.0f);
    inst.normal0 = glm::vec4(n[0], 0.0f);
    inst.normal1 = glm::vec4(n[1], 0.0f);
    inst.normal2 = glm::vec4(n[2], 0.0f);
}

} // namespace

// One walk a frame: the first light, the cameras, the canvases to draw (a canvas drawn draws the
// canvases nested in it) and outside canvases (whose models draw in the UI's order) the models and
// the effects, in scene order; each camera then picks from these lists.
void FrameBuilder::Survey(const GameObject &object, bool inCanvas, bool inDrawnCanvas) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Most objects have none of these: their components' classes say so without a search.
    uint8_t roles = m_roles.Of(object);
    if (!m_light && (roles & ComponentRoles::LIGHT)) {
        if (auto *light = object.GetComponent<Light>(); light && light->Enabled()) {
            m_light = light;
        }
    }
    if (roles & ComponentRoles::CAMERA) {
        if (auto *cam = object.GetComponent<Camera>(); cam && cam->Enabled()) {
            m_cameras.push_back(cam);
        }
    }
    if (roles & ComponentRoles::CANVAS) {
        const Canvas *canvas = object.GetComponent<Canvas>();
        inCanvas = true;
        if (!inDrawnCanvas && canvas->Enabled()) {
            (canvas->IsScreenSpace() ? m_screenCanvases : m_worldCanvases).push_back(canvas);
            inDrawnCanvas = true;
        }
    }
    if (!inCanvas) {
        if (roles & ComponentRoles::MESH) {
            m_meshes.push_back(object.GetComponent<MeshRenderer>());
        }
        if (roles & ComponentRoles::EFFECT) {
            m_effectObjects.push_back(&object);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Survey(*object.GetChild(i), inCanvas, inDrawnCanvas);
    }
}

bool MakeInstance(const MeshRenderer &mesh, MeshKey &key, MeshInstance &instance, glm::mat4 *bounds) {
    if (!mesh.Enabled()) {
        return false;
    }
    MeshPlacement place = PlaceMesh(mesh.kind, mesh.size, mesh.radius);
    key = place.key;
    const glm::mat4 &world = mesh.GetTransform()->LocalToWorld();
    instance.model = glm::scale(world, place.scale);
    if (bounds) {
        *bounds = glm::scale(world, mesh.size);
    }
    instance.color = mesh.color;
    NormalColumns(instance.model, instance);
    return true;
}

bool GrowScreenRect(const glm::mat4 &clip, int width, int height, glm::vec4 &rect) {
    for (int c = 0; c < 8; ++c) {
        glm::vec4 p = clip[3] + clip[0] * (static_cast<float>(c & 1) - 0.5f) +
                      clip[1] * (static_cast<float>((c >> 1) & 1) - 0.5f) +
                      clip[2] * (static_cast<float>((c >> 2) & 1) - 0.5f);
        if (!(p.w > 1e-6f)) {
            return false;
        }
        glm::vec2 px((p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width),
                     (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height));
        rect = glm::vec4(glm::min(glm::vec2(rect), px), glm::max(glm::vec2(rect.z, rect.w), px));
    }
    return true;
}

bool IsMirrored(const MeshInstance &instance) { return glm::determinant(glm::mat3(instance.model)) < 0.0f; }

void FrameBuilder::AddModel(const MeshRenderer &mesh, const Camera &camera) {
    if (!camera.SeesLayer(mesh.GetGameObject()->Layer())) {
        return;
    }
    if (!mesh.Enabled()) {
        return;
    }
    // The box of the object's full extents: the drawn mesh is not always a unit one
    // (a rounded box is built at its size), so its model matrix does not give the box.
    glm::mat4 model = glm::scale(mesh.GetTransform()->LocalToWorld(), mesh.size);
    // Bounding sphere of the box (half diagonal of a unit cube) under `model`; culled before its
    // instance (and the inverse of its normal matrix) is made.
    float axis = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                           glm::length(glm::vec3(model[2]))});
    glm::vec3 centre(model[3]);
    if (!SphereVisible(m_planes, centre, axis * 0.8661f)) {
        ++m_culled;
        return;
    }
    Item &item = m_items.emplace_back(); // filled in place: an item is a few hundred bytes
    MakeInstance(mesh, item.key, item.instance);
    // Fewer segments for models drawn small: by the radius of their round outline in window pixels
    // (half the larger of the object's x and z extents: a coin's rim, a sphere's equator).
    float w = (m_viewProj * glm::vec4(centre, 1.0f)).w;
    float pixelsPerUnit = w > 1e-6f ? m_pixelsPerUnitAtOne / w : 0.0f;
    float round = 0.5f * std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    item.key.detail = w > 1e-6f ? MeshDetailFor(round * pixelsPerUnit) : 0;
    if (mesh.kind == PrimitiveKind::Box || mesh.kind == PrimitiveKind::Plane) {
        item.key.detail = 0; // one mesh whatever the size: one batch
    }
    // A rounded box's detail goes by its rounding on screen: under 8 pixels one step per edge
    // does (108 triangles), under a pixel the plain box (12): beams and planks seen from afar.
    if (mesh.kind == PrimitiveKind::RoundedBox && w > 1e-6f) {
        float scale = std::min({glm::length(glm::vec3(item.instance.model[0])),
                                glm::length(glm::vec3(item.instance.model[1])),
                                glm::length(glm::vec3(item.instance.model[2]))});
        float rounding = item.key.shape.w * scale * pixelsPerUnit;
        item.key.detail = rounding < 8.0f ? 1 : 0; // levels 1 and 2 have the same single step
        if (rounding < 1.0f) {
            item.key = MeshKey{};
            item.instance.model = model;
            NormalColumns(model, item.instance);
        }
    }
    item.transparent = mesh.color.a < 0.999f;
    item.mirrored = IsMirrored(item.instance);
    item.distance = glm::length(centre - m_eye);
    item.shadow = mesh.castShadow && !item.transparent && mesh.kind != PrimitiveKind::Plane;
    // World box of the unit mesh (a plane has no height), for shadows and what they fall on.
    float yColumn = mesh.kind == PrimitiveKind::Plane ? 0.0f : std::abs(model[1].y);
    float halfY = 0.5f * (std::abs(model[0].y) + yColumn + std::abs(model[2].y));
    item.footprint = {centre.x, centre.y - halfY, centre.z};
    item.top = centre.y + halfY;
    item.halfSize = {0.5f * (std::abs(model[0].x) + std::abs(model[1].x) + std::abs(model[2].x)),
                     0.5f * (std::abs(model[0].z) + std::abs(model[1].z) + std::abs(model[2].z))};
    item.source = &mesh;
    item.box = model;
    item.cacheable = mesh.cacheWhenStill && !item.transparent;
}

void FrameBuilder::MarkStill(FramePlan &out) {
    if (out.still.key != 0) {
        return; // one layer a frame: the first pass's
    }
    m_looks.clear();
    int still = 0;
    for (Item &item : m_items) {
        if (!item.cacheable) {
            continue;
        }
        item.look = LookOf(item.key, item.instance);
        Snapshot now{item.source, item.look};
        m_looks.push_back(now);
        auto last = std::lower_bound(m_lastLooks.begin(), m_lastLooks.end(), now);
        item.still = last != m_lastLooks.end() && last->mesh == now.mesh && last->look == now.look;
        still += item.still;
    }
    if (m_looks.empty()) {
        return; // nothing of the kind in this pass: the next may have them
    }
    std::sort(m_looks.begin(), m_looks.end());
    std::swap(m_looks, m_lastLooks);
    if (still < StillLayer::MIN_MODELS) {
        for (Item &item : m_items) {
            item.still = false; // a few models are not worth baking
        }
        return;
    }
    // The key: every still model's look in scene order, the light, the camera and the window.
    uint64_t key = HashBytes(&m_viewProj, sizeof(m_viewProj));
    key = HashBytes(&out.light.direction, sizeof(out.light.direction), key);
    key = HashBytes(&out.light.color, sizeof(out.light.color), key);
    key = HashBytes(&out.light.sky, sizeof(out.light.sky), key);
    key = HashBytes(&out.light.ground, sizeof(out.light.ground), key);
    key = HashBytes(&out.pixelWidth, sizeof(out.pixelWidth), key);
    key = HashBytes(&out.pixelHeight, sizeof(out.pixelHeight), key);
    for (const Item &item : m_items) {
        if (item.still) {
            key = HashBytes(&item.look, sizeof(item.look), key);
        }
    }
    key = key == 0 ? 1 : key;
    if (key != m_stillKey) { // the rect again only when the layer changed
        m_stillKey = key;
        m_stillRect = StillRect(out);
    }
    out.still = {key, m_stillRect, still};
}

glm::ivec4 FrameBuilder::StillRect(const FramePlan &out) const {
    glm::vec4 rect(1e30f, 1e30f, -1e30f, -1e30f);
    for (const Item &item : m_items) {
        if (item.still && !GrowScreenRect(m_viewProj * item.box, out.pixelWidth, out.pixelHeight, rect)) {
            return {0, 0, out.pixelWidth, out.pixelHeight}; // the whole window if one reaches behind the eye
        }
    }
    glm::ivec4 px(static_cast<int>(std::floor(std::max(rect.x, 0.0f))) - 1,
                  static_cast<int>(std::floor(std::max(rect.y, 0.0f))) - 1,
                  static_cast<int>(std::ceil(std::min(rect.z, 1e6f))) + 1,
                  static_cast<int>(std::ceil(std::min(rect.w, 1e6f))) + 1);
    return glm::clamp(px, glm::ivec4(0),
                      glm::ivec4(out.pixelWidth, out.pixelHeight, out.pixelWidth, out.pixelHeight));
}

void FrameBuilder::IndexReceivers() {
    m_cells.clear();
    m_largeReceivers.clear();
    for (uint32_t i = 0; i < m_items.size(); ++i) {
        const Item &r = m_items[i];
        if (r.transparent || !std::isfinite(r.top)) {
            continue;
        }
        int x0 = CellOf(r.footprint.x - r.halfSize.x), x1 = CellOf(r.footprint.x + r.halfSize.x);
        int z0 = CellOf(r.footprint.z - r.halfSize.y), z1 = CellOf(r.footprint.z + r.halfSize.y);
        if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > MAX_RECEIVER_CELLS) {
            m_largeReceivers.push_back({0, -r.top, i});
            continue;
        }
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                m_cells.push_back({CellKey(x, z), -r.top, i});
            }
        }
    }
    std::sort(m_cells.begin(), m_cells.end());
    std::sort(m_largeReceivers.begin(), m_largeReceivers.end());
}

// The highest top at most a little above the model's base whose box holds the model's centre in
// XZ: in each list, from the first receiver not above the base downwards, up to the first that
// holds the centre or one lower than the best so far.
float FrameBuilder::HighestTopBelow(const Item &item) const {
    float best = -1e30f;
    float limit = item.footprint.y + 0.02f;
    if (std::isnan(limit)) {
        return best;
    }
    auto search = [&](const std::vector<Receiver> &list, int64_t cell) {
        auto it = std::lower_bound(list.begin(), list.end(), Receiver{cell, -limit, 0});
        for (; it != list.end() && it->cell == cell && -it->depth > best; ++it) {
            const Item &r = m_items[it->item];
            if (&r != &item && std::abs(item.footprint.x - r.footprint.x) <= r.halfSize.x &&
                std::abs(item.footprint.z - r.footprint.z) <= r.halfSize.y) {
                best = r.top;
                return;
            }
        }
    };
    search(m_largeReceivers, 0);
    search(m_cells, CellKey(CellOf(item.footprint.x), CellOf(item.footprint.z)));
    return best;
}

// Each opaque item's mesh as its rank among the pass's distinct meshes in MeshKey order: found
// through a small hash table (a pass has some tens of distinct meshes), then the few ranked.
void FrameBuilder::RankMeshes() {
    size_t slots = 16;
    while (slots < 2 * m_items.capacity()) { // by the items' headroom: no new table for a new peak
        slots *= 2;
    }
    m_slots.assign(slots, -1);
    m_meshKeys.clear();
    m_rankOf.reserve(m_items.capacity());
    m_rankOf.resize(m_items.size());
    for (uint32_t i = 0; i < m_items.size(); ++i) {
        const MeshKey &key = m_items[i].key;
        glm::vec4 shape = key.shape + glm::vec4(0.0f); // -0 and 0 alike, as == has them
        uint64_t h = HashBytes(&shape, sizeof(shape), static_cast<uint64_t>(key.kind) * 31 + key.detail);
        size_t at = static_cast<size_t>(h ^ h >> 29) & (slots - 1);
        while (m_slots[at] >= 0 && !(m_meshKeys[static_cast<size_t>(m_slots[at])] == key)) {
            at = (at + 1) & (slots - 1);
        }
        if (m_slots[at] < 0) {
            m_slots[at] = static_cast<int32_t>(m_meshKeys.size());
            m_meshKeys.push_back(key);
        }
        m_rankOf[i] = static_cast<uint32_t>(m_slots[at]); // the mesh's index for now
    }
    m_ranked.resize(m_meshKeys.size());
    for (uint32_t k = 0; k < m_ranked.size(); ++k) {
        m_ranked[k] = k;
    }
    std::sort(m_ranked.begin(), m_ranked.end(), [&](uint32_t a, uint32_t b) {
        return m_meshKeys[a] < m_meshKeys[b] || (!(m_meshKeys[b] < m_meshKeys[a]) && a < b);
    });
    m_rankOfMesh.resize(m_ranked.size());
    for (uint32_t r = 0; r < m_ranked.size(); ++r) {
        m_rankOfMesh[m_ranked[r]] = r;
    }
    for (uint32_t &rank : m_rankOf) {
        rank = m_rankOfMesh[rank];
    }
}

void FrameBuilder::EmitModels(FramePlan &out, bool withShadows) {
    if (m_items.empty()) {
        return;
    }
    m_order.reserve(m_items.capacity()); // the items' headroom, so a new peak of models finds room
    m_sorted.reserve(m_items.capacity());
    RankMeshes();
    // Opaque first, grouped by mesh, the still layer's after the others; then see-through ones from
    // far to near; ties in scene order. Each item's place is one number (its group, then its mesh's
    // rank and winding, or its distance reversed) and its index: sorting those pairs costs a fraction
    // of comparing the items themselves, spread over memory (std::sort with the index as the last
    // key: stable without std::stable_sort's heap buffer).
    m_sorted.clear();
    for (uint32_t i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        uint64_t place;
        if (item.transparent) {
            uint32_t bits;
            std::memcpy(&bits, &item.distance, sizeof(bits)); // >= 0: the bits sort as the distances do
            place = 2ull << 62 | static_cast<uint32_t>(~bits);
        } else {
            place = static_cast<uint64_t>(item.still) << 62 | static_cast<uint64_t>(m_rankOf[i]) << 1 |
                    static_cast<uint64_t>(item.mirrored);
        }
        m_sorted.push_back({place, i});
    }
    std::sort(m_sorted.begin(), m_sorted.end());
    m_order.resize(m_items.size());
    for (size_t at = 0; at < m_sorted.size(); ++at) {
        m_order[at] = m_sorted[at].item;
    }
    // The opaque groups now, one step per group present; the see-through ones wait for the
    // backdrop (EmitSeeThrough), which they must blend over.
    auto seeThrough =
        std::find_if(m_order.begin(), m_order.end(), [&](uint32_t i) { return m_items[i].transparent; });
    m_seeThroughFrom = static_cast<size_t>(seeThrough - m_order.begin());
    EmitSteps(out, 0, m_seeThroughFrom);
    if (withShadows) {
        EmitShadows(out);
    }
}

void FrameBuilder::EmitSeeThrough(FramePlan &out) {
    EmitSteps(out, m_seeThroughFrom, m_order.size());
    m_order.clear();
    m_seeThroughFrom = 0;
}

// The models m_order[from, end) as mesh batches, one step for each run of the same kind (the
// still layer's models are a step of their own).
void FrameBuilder::EmitSteps(FramePlan &out, size_t from, size_t end) {
    auto kindOf = [](const Item &item) {
        return item.still ? DrawStep::Kind::StillMeshes : DrawStep::Kind::Meshes;
    };
    DrawStep step;
    bool open = false;
    auto close = [&] {
        if (open) {
            step.count = static_cast<uint32_t>(out.batches.size()) - step.first;
            out.steps.push_back(step);
            out.drawCalls += static_cast<int>(step.count);
        }
    };
    for (size_t at = from; at < end; ++at) {
        const Item &item = m_items[m_order[at]];
        if (!open || kindOf(item) != step.kind || item.transparent != step.blend) {
            close();
            open = true;
            step.kind = kindOf(item);
            step.first = static_cast<uint32_t>(out.batches.size());
            step.blend = item.transparent;
        }
        bool join = out.batches.size() > step.first && out.batches.back().key == item.key &&
                    out.batches.back().mirrored == item.mirrored;
        if (!join) {
            out.batches.push_back({item.key, static_cast<uint32_t>(out.instances.size()), 0, item.mirrored});
        }
        out.instances.push_back(item.instance);
        ++out.batches.back().count;
    }
    close();
}

void FrameBuilder::EmitShadows(FramePlan &out) {
    IndexReceivers();
    DrawStep shadows;
    shadows.kind = DrawStep::Kind::Shadows;
    shadows.first = static_cast<uint32_t>(out.shadows.size());
    for (const Item &item : m_items) {
        if (!item.shadow) {
            continue;
        }
        // The blob falls on the highest opaque top under the model's centre (a coin in the air
        // shades the floor), fading with the height; with nothing below it hugs the model's base.
        float ground = item.footprint.y, alpha = out.light.shadowStrength;
        float best = HighestTopBelow(item);
        if (best > -1e29f) {
            float reach = 4.0f * std::max({item.halfSize.x, item.halfSize.y, 0.05f});
            alpha *= std::clamp(1.0f - (item.footprint.y - best) / reach, 0.0f, 1.0f);
            ground = best;
        }
        if (alpha <= 0.01f) {
            continue;
        }
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {item.footprint.x, ground + 0.01f, item.footprint.z});
        m = glm::scale(m, glm::vec3(item.halfSize.x * 2.6f, 1.0f, item.halfSize.y * 2.6f));
        out.shadows.push_back({m, alpha});
    }
    shadows.count = static_cast<uint32_t>(out.shadows.size()) - shadows.first;
    if (shadows.count > 0) {
        out.steps.push_back(shadows);
        ++out.drawCalls;
    }
}

void FrameBuilder::AddPass(FramePlan &out, const Camera &camera, float aspect) {
    CameraPass pass;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix(aspect);
    pass.clear = camera.clear;
    pass.background = camera.backgroundColor;
    pass.firstStep = static_cast<uint32_t>(out.steps.size());
    m_viewProj = pass.projection * pass.view;
    ExtractPlanes(m_viewProj, m_planes);
    m_pixelsPerUnitAtOne = std::abs(pass.projection[1][1]) * 0.5f * static_cast<float>(out.pixelHeight);
    m_eye = camera.GetTransform()->Position();
    out.passes.push_back(pass);
}

void FrameBuilder::Build(const Scene &scene, int pixelWidth, int pixelHeight, RenderAssets *assets,
                         FramePlan &out) {
    BuildScene(scene, pixelWidth, pixelHeight, assets, out);
    AddScreen(assets, out);
}

bool FrameBuilder::BuildScene(const Scene &scene, int pixelWidth, int pixelHeight, RenderAssets *assets,
                              FramePlan &out, bool leaveWorld) {
    out.Reset();
    m_worldLeft = nullptr;
    if (assets) {
        assets->BeginFrame();
    }
    out.pixelWidth = pixelWidth;
    out.pixelHeight = pixelHeight;
    float aspect = pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.0f;
    m_culled = 0;
    m_glyphs.BeginFrame();

    m_cameras.clear();
    m_meshes.clear();
    m_effectObjects.clear();
    m_screenCanvases.clear();
    m_worldCanvases.clear();
    m_light = nullptr;
    for (int i = 0; i < scene.RootCount(); ++i) {
        Survey(*scene.GetRoot(i), false, false);
    }
    if (const Light *light = m_light) {
        out.light = {light->Direction(), light->color * light->intensity, light->skyColor, light->groundColor,
                     light->shadowStrength};
    } else {
        Light defaults;
        out.light = {DefaultLightDirection(), defaults.color * defaults.intensity, defaults.skyColor,
                     defaults.groundColor, defaults.shadowStrength};
    }

    SmallStableSort(m_cameras, [](const Camera *a, const Camera *b) { return a->depth < b->depth; });

    bool leave = leaveWorld && m_cameras.size() == 1;
    for (const Camera *camera : m_cameras) {
        AddPass(out, *camera, aspect);
        ClearWithHeadroom(m_items);
        for (const MeshRenderer *mesh : m_meshes) {
            AddModel(*mesh, *camera);
        }
        MarkStill(out);
        EmitModels(out, !leave); // left, the shadows are found with the rest
        if (leave) {
            m_worldLeft = camera;
            m_worldPass = out.passes.back();
        } else {
            AddWorldPart(out, assets, *camera, false);
        }
        out.passes.back().stepCount = static_cast<uint32_t>(out.steps.size()) - out.passes.back().firstStep;
    }
    out.culled = m_culled;
    return leave;
}

void FrameBuilder::AddWorld(RenderAssets *assets, FramePlan &out) {
    if (!m_worldLeft) {
        return;
    }
    if (out.passes.empty()) {
        CameraPass pass = m_worldPass;
        pass.clear = ClearMode::Nothing;
        pass.firstStep = static_cast<uint32_t>(out.steps.size());
        out.passes.push_back(pass);
    }
    AddWorldPart(out, assets, *m_worldLeft, true);
    out.passes.back().stepCount = static_cast<uint32_t>(out.steps.size()) - out.passes.back().firstStep;
    m_worldLeft = nullptr;
}

void FrameBuilder::AddWorldPart(FramePlan &out, RenderAssets *assets, const Camera &camera, bool shadows) {
    if (shadows) {
        EmitShadows(out);
    }
    // The backdrop behind the opaque models and their shadows, so see-through models after it
    // blend over the sky (drawn after them it would fail the depth they wrote, leaving the
    // camera's clear colour), then the other effects and the world canvases over both, in
    // runs they share (a pop-up's glyphs join a floor label's run where nothing between overlaps).
    m_runs.Begin(out, assets, out.passes.back(), camera.GetTransform(), true);
    m_effects.Add(m_effectObjects, camera, SceneEffects::Part::Backdrops);
    m_runs.Flush();
    EmitSeeThrough(out);
    m_runs.Begin(out, assets, out.passes.back(), camera.GetTransform(), true);
    m_effects.Add(m_effectObjects, camera, SceneEffects::Part::Effects);
    m_ui.AddWorldCanvases(m_worldCanvases, camera);
    m_runs.Flush();
}

void FrameBuilder::AddScreen(RenderAssets *assets, FramePlan &out) {
    m_ui.AddScreenCanvases(m_screenCanvases, assets, out);
}

} // namespace host
