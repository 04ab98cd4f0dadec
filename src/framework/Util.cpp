/*
 * Parses numbers and formats text, and wraps common changes to transforms, labels, images and
 * event triggers so that a null target is skipped. Bad input is logged and replaced by a fallback,
 * so callers can carry on: 0 for a number, the raw text for a format. The functions keep no state
 * of their own; they read from and write to the object they are given.
 */
#include "framework/Util.h"

#include "framework/NumberText.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Transform.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace {

constexpr const char *FORMAT_ERROR = "Input string was not in a correct format.";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Strips the blanks and at most one sign, then leaves the digits to ParseUnsigned: " -12.5 " is
// cut to "12.5" with negative set and gives -12.5. The result is written only on success.
bool ParseCore(std::string_view text, double &out) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Empty text, blanks alone and a lone sign all fail here.
    if (text.empty()) {
        return false;
    }
    // The special words are matched exactly, case included.
    if (text == "Infinity" || text == "\u221E") {
        out = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    // A sign before NaN is accepted and has no effect.
    if (text == "NaN") {
        out = NAN;
        return true;
    }
    // Too large reads as infinity, too small as zero, as the platform's parser does.
    double v = 0;
    if (!numbertext::ParseUnsigned(text, v)) {
        return false;
    }
    out = negative ? -v : v;
    return true;
}

} // namespace

bool Util::TryDoubleParse(std::string_view str, double &value) {
    double parsed = 0;
    if (ParseCore(str, parsed)) {
        value = parsed;
        return true;
    }
    // The old value is overwritten on failure too, so a caller cannot keep a default in it.
    value = 0;
    host::Log::Error(std::string(str) + " Error:" + FORMAT_ERROR);
    return false;
}

// --- Transform shortcuts

namespace {
// Reads the whole vector, replaces one component and writes it back, so the other two keep their
// values. Axis is the glm index: 0 for x, 1 for y, 2 for z.
template <int Axis> void SetLocalPos(host::Transform *t, float v) {
    if (t) {
        glm::vec3 p = t->LocalPosition();
        p[Axis] = v;
        t->SetLocalPosition(p);
    }
}
// The same for the angles; the two other angles are written back just as LocalEulerAngles reports
// them.
template <int Axis> void SetLocalRot(host::Transform *t, float v) {
    if (t) {
        glm::vec3 e = t->LocalEulerAngles();
        e[Axis] = v;
        t->SetLocalEulerAngles(e);
    }
}
} // namespace

void Util::SetPosX(host::Transform *t, float x) { SetLocalPos<0>(t, x); }
void Util::SetPosY(host::Transform *t, float y) { SetLocalPos<1>(t, y); }
void Util::SetPosZ(host::Transform *t, float z) { SetLocalPos<2>(t, z); }
void Util::SetRotX(host::Transform *t, float angle) { SetLocalRot<0>(t, angle); }
void Util::SetRotY(host::Transform *t, float angle) { SetLocalRot<1>(t, angle); }
void Util::SetRotZ(host::Transform *t, float angle) { SetLocalRot<2>(t, angle); }

void Util::SetScale(host::Transform *t, float scale) {
    if (t) {
        t->SetLocalScale(glm::vec3(scale));
    }
}

void Util::SetExpandActive(host::GameObject *object, bool isActive) {
    if (object && object->ActiveSelf() != isActive) {
        object->SetActive(isActive);
    }
}

std::string Util::Format(std::string_view str, const std::vector<std::string> &objs) {
    // Without arguments the text is not treated as a format at all, so braces in it stay as they
    // are: "{0}" shows as "{0}" and "{{" is not reduced to "{".
    if (objs.empty()) {
        return std::string(str);
    }
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string &o : objs) {
        // Every argument is a string, so a numeric specifier such as "{0:.2f}" throws and ends in
        // the catch below.
        args.push_back(o);
    }
    try {
        // A placeholder beyond the list, such as "{2}" with two arguments, throws as well, while
        // surplus arguments are ignored.
        return fmt::vformat(fmt::string_view(str.data(), str.size()), args);
    } catch (const fmt::format_error &e) {
        host::Log::Error("bad format text \"" + std::string(str) + "\": " + e.what());
        return std::string(str);
    }
}

void Util::SetText(host::Text *text, std::string_view str, const std::vector<std::string> &objs) {
    if (text != nullptr) {
        text->SetText(Format(str, objs));
    }
}

void Util::SetText(host::Text *text, float value) {
    if (text != nullptr) {
        // The "{}" form gives the shortest text that reads back as the same float, so 0.1f shows
        // as "0.1" and not as a long fraction.
        text->SetText(fmt::format("{}", value));
    }
}

void Util::SetText(host::Text *text, int year, int month, int day) {
    if (text != nullptr) {
        text->SetText(fmt::format("{0}-{1}-{2}", year, month, day));
    }
}

void Util::SetSprite(host::Image *image, const std::string &spriteName, const std::string &atlasName,
                     bool setNative) {
    if (image == nullptr) {
        return;
    }
    // Loaded here to see whether it exists and to guard the resize; the image itself is given the
    // names.
    auto sprite = host::Resources::Get().LoadSprite("Atlas/" + atlasName + "/" + spriteName);
    if (!sprite) {
        host::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
    }
    image->SetSprite(atlasName, spriteName);
    // Runs after the assignment so that the size comes from the new sprite, and is skipped when
    // there is no sprite to measure.
    if (setNative && sprite) {
        image->SetNativeSize();
    }
}

void Util::SetSprite(host::SpriteRenderer *renderer, const std::string &spriteName,
                     const std::string &atlasName) {
    if (renderer == nullptr) {
        return;
    }
    // As for images, a failed load is only logged and the names are still assigned.
    if (!host::Resources::Get().LoadSprite("Atlas/" + atlasName + "/" + spriteName)) {
        host::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
    }
    renderer->SetSprite(atlasName, spriteName);
}

void Util::SetAlpha(host::Graphic *graphic, float a) {
    if (graphic != nullptr) {
        graphic->SetAlpha(a);
    }
}

void Util::SetRGB(host::Graphic *graphic, const glm::vec4 &color) {
    if (graphic != nullptr) {
        graphic->SetColor(color);
    }
}

int Util::AddListener(host::EventTrigger *trigger, host::EventTriggerType eventType,
                      std::function<void()> action) {
    // With a null trigger the action is dropped and the id is 0. RemoveListener ignores a null
    // trigger too, so the two calls can be paired without checks.
    return trigger != nullptr ? trigger->AddListener(eventType, std::move(action)) : 0;
}

void Util::RemoveListener(host::EventTrigger *trigger, host::EventTriggerType eventType, int actionId) {
    if (trigger != nullptr) {
        trigger->RemoveListener(eventType, actionId);
    }
}
