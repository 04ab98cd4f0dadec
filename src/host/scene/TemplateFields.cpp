/*
 * Reads typed values out of one JSON object and remembers which keys were asked for. The typed
 * getters share one path: Lookup finds the key, skips hidden ones and marks it as read, then the
 * getter checks the kind and writes `out` only once the value has passed. Since marking comes
 * before the check, a field of the wrong kind is reported once and does not turn up again in
 * UnreadKeys. Errors go to the log and to a counter owned by the caller, which nested readers
 * share, so the caller can tell afterwards whether anything failed.
 */
#include "host/scene/TemplateFields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "host/Log.h"
#include "host/ui/UiColor.h"

namespace host {

using Json = nlohmann::json;

namespace {
// The header keeps the JSON as `const void *` and so needs no JSON include; a pointer passed here
// must really point to a Json.
const Json &AsJson(const void *p) { return *static_cast<const Json *>(p); }

bool ToFloat(const Json &j, float &out) {
    if (!j.is_number()) {
        return false;
    }
    out = j.get<float>();
    return true;
}

// `n` may be at most 4, the size of `tmp`. The values are gathered there first, so [1, "a"] fails
// without having changed `out`.
bool FloatArray(const Json &j, float *out, size_t n) {
    if (!j.is_array() || j.size() != n) {
        return false;
    }
    float tmp[4];
    for (size_t i = 0; i < n; ++i) {
        if (!ToFloat(j[i], tmp[i])) {
            return false;
        }
    }
    std::copy(tmp, tmp + n, out);
    return true;
}

} // namespace

// `object` and `errors` are borrowed: both must outlive this reader, and `errors` must not be null
// because Error writes through it.
TemplateFields::TemplateFields(const void *object, std::string file, std::string path, int *errors)
    : m_object(object), m_file(std::move(file)), m_path(std::move(path)), m_errors(errors) {}

bool TemplateFields::Has(std::string_view key) const {
    const Json &j = AsJson(m_object);
    bool hidden = std::find(m_hidden.begin(), m_hidden.end(), key) != m_hidden.end();
    return !hidden && j.is_object() && j.find(key) != j.end();
}

// The result points into the borrowed JSON object. Null means absent, hidden, or that the reader's
// own value is no object; none of these logs an error.
const void *TemplateFields::Lookup(std::string_view key) {
    const Json &j = AsJson(m_object);
    if (!Has(key)) {
        return nullptr;
    }
    auto it = j.find(key);
    if (it == j.end()) {
        return nullptr;
    }
    Mark(key);
    return &*it;
}

void TemplateFields::Mark(std::string_view key) {
    if (std::find(m_read.begin(), m_read.end(), key) == m_read.end()) {
        m_read.emplace_back(key);
    }
}

void TemplateFields::Ignore(std::string_view key) { Mark(key); }

// Marked as well as hidden, otherwise UnreadKeys would list the key as unknown.
void TemplateFields::Hide(std::string_view key) {
    Mark(key);
    m_hidden.emplace_back(key);
}

void TemplateFields::Error(std::string_view key, std::string_view message) {
    ++*m_errors;
    Log::Error(m_file + " " + m_path + "/" + std::string(key) + ": " + std::string(message));
}

bool TemplateFields::Get(std::string_view key, bool &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    if (!AsJson(p).is_boolean()) {
        Error(key, "expected true or false");
        return false;
    }
    out = AsJson(p).get<bool>();
    return true;
}

bool TemplateFields::Get(std::string_view key, int &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    const Json &j = AsJson(p);
    if (j.is_number()) {
        double d = j.get<double>();
        // 3.0 is taken as 3 and 2.5 is refused. The range is tested before the cast, since
        // converting a double outside the range of int is undefined behaviour.
        if (std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0) {
            out = static_cast<int>(d);
            return true;
        }
    }
    Error(key, "expected a whole number");
    return false;
}

bool TemplateFields::Get(std::string_view key, float &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    if (!ToFloat(AsJson(p), out)) {
        Error(key, "expected a number");
        return false;
    }
    return true;
}

bool TemplateFields::Get(std::string_view key, double &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    if (!AsJson(p).is_number()) {
        Error(key, "expected a number");
        return false;
    }
    out = AsJson(p).get<double>();
    return true;
}

bool TemplateFields::Get(std::string_view key, std::string &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    if (!AsJson(p).is_string()) {
        Error(key, "expected a text");
        return false;
    }
    out = AsJson(p).get<std::string>();
    return true;
}

bool TemplateFields::Get(std::string_view key, glm::vec2 &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    if (!FloatArray(AsJson(p), &out.x, 2)) {
        Error(key, "expected [x, y]");
        return false;
    }
    return true;
}

bool TemplateFields::Get(std::string_view key, glm::vec3 &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    if (!FloatArray(AsJson(p), &out.x, 3)) {
        Error(key, "expected [x, y, z]");
        return false;
    }
    return true;
}

bool TemplateFields::Get(std::string_view key, std::vector<std::string> &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    const Json &j = AsJson(p);
    // The whole list is checked before `out` is cleared, so one bad element leaves the old content
    // in place. An empty list passes and empties `out`.
    bool ok = j.is_array() && std::all_of(j.begin(), j.end(), [](const Json &e) { return e.is_string(); });
    if (!ok) {
        Error(key, "expected a list of texts");
        return false;
    }
    out.clear();
    for (const Json &e : j) {
        out.push_back(e.get<std::string>());
    }
    return true;
}

bool TemplateFields::Get(std::string_view key, std::vector<float> &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    const Json &j = AsJson(p);
    bool ok = j.is_array() && std::all_of(j.begin(), j.end(), [](const Json &e) { return e.is_number(); });
    if (!ok) {
        Error(key, "expected a list of numbers");
        return false;
    }
    out.clear();
    for (const Json &e : j) {
        out.push_back(e.get<float>());
    }
    return true;
}

bool TemplateFields::GetColor(std::string_view key, glm::vec4 &out) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    const Json &j = AsJson(p);
    // Alpha starts at 1, so [0.5, 0, 0] becomes (0.5, 0, 0, 1); a fourth number overwrites it.
    glm::vec4 c(0, 0, 0, 1);
    bool ok = false;
    if (j.is_string()) {
        ok = ParseColor(j.get<std::string>(), c);
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        ok = FloatArray(j, &c.x, j.size());
    }
    if (!ok) {
        Error(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return false;
    }
    out = c;
    return true;
}

bool TemplateFields::GetObject(std::string_view key, const std::function<void(TemplateFields &)> &read) {
    const void *p = Lookup(key);
    if (!p) {
        return false;
    }
    if (!AsJson(p).is_object()) {
        Error(key, "expected an object");
        return false;
    }
    // The inner reader extends the path and counts into the same counter, so a mistake inside the
    // nested object also counts against the outer one.
    TemplateFields inner(p, m_file, m_path + "/" + std::string(key), m_errors);
    read(inner);
    // Must follow `read`: a key the callback did not ask for by then is reported. The result is
    // still true, as it only tells that an object was there.
    for (const std::string &unread : inner.UnreadKeys()) {
        inner.Error(unread, "unknown field");
    }
    return true;
}

// Meaningful only after the reading is done. Keys that are absent from the JSON never appear, even
// if a getter asked for them.
std::vector<std::string> TemplateFields::UnreadKeys() const {
    std::vector<std::string> unread;
    const Json &j = AsJson(m_object);
    if (!j.is_object()) {
        return unread;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(m_read.begin(), m_read.end(), it.key()) == m_read.end()) {
            unread.push_back(it.key());
        }
    }
    return unread;
}

} // namespace host
