#pragma once
// Small static helpers shared by the whole game: lenient parsing, and (as the
// scene and widget layers land) the scene-object and widget shortcuts.
#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/GameObject.h"

namespace host {
class Text;
class Image;
class SpriteRenderer;
class Graphic;
class EventTrigger;
enum class EventTriggerType;
} // namespace host

class Util {
public:
    // Number parsing
    // Parses "en-US" notation (point decimal, optional comma groups, sign,
    // exponent, surrounding blanks). On failure stores 0, logs
    // "<str> Error:<reason>" and returns false.
    static bool TryDoubleParse(std::string_view str, double &value);

    // Components (null-safe: a null object gives null)
    // The object's T, added first when it has none.
    template <class T> static T *AddMissingComponent(host::GameObject *object) {
        if (!object) {
            return nullptr;
        }
        T *found = object->GetComponent<T>();
        return found ? found : object->AddComponent<T>();
    }
    // The T of the descendant at the slash path; null when the path or the component is missing.
    template <class T> static T *GetChildControl(const host::GameObject *object, std::string_view _target) {
        host::GameObject *child = object ? object->Find(_target) : nullptr;
        return child ? child->GetComponent<T>() : nullptr;
    }
    // The same from a component of the object (its transform, a script).
    template <class T> static T *GetChildControl(const host::Component *object, std::string_view _target) {
        return GetChildControl<T>(object ? object->GetGameObject() : nullptr, _target);
    }

    // Transform shortcuts (nothing for a null transform): one component of the
    // local position or local Euler angles (degrees), or a uniform local scale.
    static void SetPosX(host::Transform *t, float x);
    static void SetPosY(host::Transform *t, float y);
    static void SetPosZ(host::Transform *t, float z);
    static void SetRotX(host::Transform *t, float angle);
    static void SetRotY(host::Transform *t, float angle);
    static void SetRotZ(host::Transform *t, float angle);
    static void SetRotX(host::GameObject *o, float angle) {
        SetRotX(o ? &o->GetTransform() : nullptr, angle);
    }
    static void SetRotY(host::GameObject *o, float angle) {
        SetRotY(o ? &o->GetTransform() : nullptr, angle);
    }
    static void SetRotZ(host::GameObject *o, float angle) {
        SetRotZ(o ? &o->GetTransform() : nullptr, angle);
    }
    static void SetScale(host::Transform *t, float scale);

    // Activates or deactivates only when the own active flag differs.
    static void SetExpandActive(host::GameObject *object, bool isActive);

    // Labels (nothing for a null label)
    // The format `str` ("{0} of {1}") applied to `objs`; a bad format logs an
    // error and shows `str` as it is.
    static void SetText(host::Text *text, std::string_view str, const std::vector<std::string> &objs = {});
    // The number's default text ("1.5", "3").
    static void SetText(host::Text *text, float value);
    // "{0}-{1}-{2}": year, month and day without leading zeros.
    static void SetText(host::Text *text, int year, int month, int day);
    // The formatting alone.
    static std::string Format(std::string_view str, const std::vector<std::string> &objs);

    // Images (nothing for a null image)
    // Shows the sprite "Atlas/<atlasName>/<spriteName>"; a missing sprite logs
    // "Sprite is null <atlas>/<name>" and is assigned all the same (nothing
    // drawn for it). setNative resizes the image to the sprite's pixel size.
    static void SetSprite(host::Image *image, const std::string &spriteName,
                          const std::string &atlasName = "UI", bool setNative = false);
    // The same for a sprite standing in the world (nothing for a null renderer).
    static void SetSprite(host::SpriteRenderer *renderer, const std::string &spriteName,
                          const std::string &atlasName = "UI");

    // Colours of images and labels (nothing for a null graphic)
    // Replaces the alpha, keeping red, green and blue.
    static void SetAlpha(host::Graphic *graphic, float a);
    // Replaces the whole colour.
    static void SetRGB(host::Graphic *graphic, const glm::vec4 &color);

    // Pointer callbacks of an event trigger; the id removes the callback again.
    static int AddListener(host::EventTrigger *trigger, host::EventTriggerType eventType,
                           std::function<void()> action);
    static void RemoveListener(host::EventTrigger *trigger, host::EventTriggerType eventType, int actionId);
};
