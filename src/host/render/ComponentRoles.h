#pragma once
// ComponentRoles: what the frame build looks for on an object (a light, a camera, a canvas, a
// model, a scene effect), told by the classes of its components. A class's roles are found once
// (by the same tests GetComponent uses) and kept by its type, so the build's walk over every
// object asks each component one question instead of GetComponent running eight searches.
// A fixed table: a class met when it is full is asked again each time (never an allocation).
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace host {

class Component;
class GameObject;

class ComponentRoles {
public:
    enum Role : uint8_t {
        LIGHT = 1,
        CAMERA = 2,
        CANVAS = 4,
        MESH = 8,
        EFFECT = 16, // particles, a world sprite, a 3D label or a gradient backdrop (SceneEffects)
    };
    // The roles of all the object's components together.
    uint8_t Of(const GameObject &object);

private:
    uint8_t Of(const Component &component);
    static uint8_t Find(const Component &component);

    struct Entry {
        const std::type_info *type = nullptr;
        uint8_t roles = 0;
    };
    static constexpr std::size_t SIZE = 256; // a power of two, well over the game's component classes
    std::array<Entry, SIZE> m_table{};
};

} // namespace host
