/*
 * Turns template JSON into a detached tree of GameObjects. Build parses the text and hands the
 * root to a Builder, whose Node creates an object or clones a prefab, attaches it and lets Apply
 * set its fields. Apply works in a fixed order: transform, active flag, components, children (back
 * through Node) and finally overrides, which call Apply again on objects that already exist. The
 * `fromPrefab` flag travels along and decides whether a component entry may change a component
 * already there. Mistakes are logged with their JSON path and cost only the part they are in.
 */
#include "host/scene/TemplateLoader.h"

#include <nlohmann/json.hpp>

#include "host/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/scene/Transform.h"

namespace host {

using Json = nlohmann::json;

namespace {

// Finding one of these on a node asks for a RectTransform. A key added here must be added to
// NODE_KEYS too, or Apply reports it as unknown.
constexpr const char *RECT_KEYS[] = {"anchorMin", "anchorMax", "pivot", "size", "anchoredPosition"};
constexpr const char *NODE_KEYS[] = {
    "name",     "prefab",    "rect",      "active", "layer", "position",         "rotation",
    "scale",    "anchorMin", "anchorMax", "pivot",  "size",  "anchoredPosition", "components",
    "children", "overrides", "comment"};

// Escapes a key for use in a JSON Pointer: "a/b~c" becomes "a~1b~0c". Going character by character
// keeps the "~" of an escape just written from being escaped again.
std::string EscapePointer(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// "ui/Win_Shop.json" gives "Win_Shop", and "a.b.json" gives "a.b". A name whose only dot comes
// first, such as ".json", is kept whole rather than becoming empty.
std::string FileStem(const std::string &file) {
    size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool HasRectKey(const Json &j) {
    for (const char *k : RECT_KEYS) {
        if (j.contains(k)) {
            return true;
        }
    }
    return false;
}

bool IsNodeKey(const std::string &key) {
    for (const char *k : NODE_KEYS) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

class Builder {
public:
    // Only references are kept, so the file name and the fetch function must outlive the Builder.
    Builder(const std::string &file, const TemplateLoader::Fetch &fetch) : m_file(file), m_fetch(fetch) {}

    // Builds the node `j` as the last child of `parent` (or as the root, into `root`).
    GameObject *Node(const Json &j, const std::string &path, GameObject *parent,
                     std::unique_ptr<GameObject> *root, const std::string &defaultName) {
        // Nothing has been attached yet, so the parent simply gets one child fewer.
        if (!j.is_object()) {
            Error(path, "expected an object");
            return nullptr;
        }
        std::unique_ptr<GameObject> object;
        bool fromPrefab = false;
        if (auto it = j.find("prefab"); it != j.end()) {
            if (!it->is_string()) {
                Error(path + "/prefab", "expected a template path");
            } else if (std::shared_ptr<const GameObject> tmpl = m_fetch(it->get<std::string>())) {
                // The fetched template is shared and const; the fields below are applied to a
                // private copy.
                object = tmpl->Clone();
                fromPrefab = true;
            } else {
                // Falls through to a plain new object, so the node's own fields and children are
                // still built.
                Error(path + "/prefab", "missing template \"" + it->get<std::string>() + "\"");
            }
        }
        if (!object) {
            // An explicit true or false wins. Otherwise the object is a UI one if its parent is,
            // or if it has a rect key: {"size": [100, 40]} under a plain parent still gets a
            // RectTransform. A "rect" of another kind counts as absent here and is reported by
            // Apply.
            bool parentRect = parent && parent->GetRectTransform();
            auto r = j.find("rect");
            bool rect = r != j.end() && r->is_boolean() ? r->get<bool>() : parentRect || HasRectKey(j);
            object = std::make_unique<GameObject>(defaultName, rect);
        }
        // Taken before the move below hands ownership to the parent or to `root`. Attaching comes
        // before Apply, so the setters run with the parent in place.
        GameObject *raw = object.get();
        if (parent) {
            parent->AddChild(std::move(object));
        } else {
            *root = std::move(object);
        }
        Apply(*raw, j, path, fromPrefab);
        return raw;
    }

    // Sets the fields of `j` on an existing object (a new node, an embedded
    // template's root or an override target).
    void Apply(GameObject &o, const Json &j, const std::string &path, bool fromPrefab) {
        int errors = 0;
        TemplateFields f(&j, m_file, path, &errors);
        // Checked against the fixed list instead of UnreadKeys, because "components", "children"
        // and "overrides" are read straight from `j` and never marked.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!IsNodeKey(it.key())) {
                f.Error(EscapePointer(it.key()), "unknown field");
            }
        }
        std::string name;
        if (f.Get("name", name)) {
            o.SetName(name);
        }
        f.Ignore("prefab");
        f.Ignore("comment");
        // Stays true when the field is absent, which lets rect keys convert the object in
        // ApplyTransform; an explicit false forbids that. New objects already got their kind in
        // Node, so only existing ones are converted here.
        bool rect = true;
        if (f.Get("rect", rect) && rect && fromPrefab) {
            o.MakeRectTransform();
        }
        if (auto it = j.find("layer"); it != j.end()) {
            if (it->is_string()) {
                if (!o.SetLayer(std::string_view(it->get_ref<const std::string &>()))) {
                    Error(path + "/layer", "unknown layer \"" + it->get<std::string>() + "\"");
                }
            } else {
                int layer = 0;
                if (f.Get("layer", layer)) {
                    o.SetLayer(layer);
                }
            }
        }
        // Has to precede the children: it may give this object a RectTransform, and Node looks at
        // the parent's when it picks a child's kind.
        ApplyTransform(o, j, f, rect);
        bool active = true;
        if (f.Get("active", active)) {
            o.SetActive(active);
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                Error(path + "/components", "expected a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    AddComponent(o, (*it)[i], path + "/components/" + std::to_string(i), fromPrefab);
                }
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                Error(path + "/children", "expected a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    // In a cloned prefab these are added to the children it brought along;
                    // changing one of those takes an override.
                    Node((*it)[i], path + "/children/" + std::to_string(i), &o, nullptr, "GameObject");
                }
            }
        }
        // Comes last so that a path can reach the prefab's children as well as those just added.
        if (auto it = j.find("overrides"); it != j.end()) {
            ApplyOverrides(o, *it, path + "/overrides");
        }
    }

private:
    // Logs without touching a TemplateFields counter, unlike TemplateFields::Error. The root's
    // path is empty and is shown as "/".
    void Error(const std::string &path, std::string_view message) {
        Log::Error(m_file + " " + (path.empty() ? "/" : path) + ": " + std::string(message));
    }

    void ApplyTransform(GameObject &o, const Json &j, TemplateFields &f, bool rectAllowed) {
        if (HasRectKey(j) && rectAllowed && !o.GetRectTransform()) {
            o.MakeRectTransform();
        }
        if (RectTransform *rt = o.GetRectTransform()) {
            glm::vec2 v;
            // Starting from the current anchors lets a template give just one of the two and keep
            // the other.
            glm::vec2 min = rt->AnchorMin();
            glm::vec2 max = rt->AnchorMax();
            bool anchors = f.Get("anchorMin", min);
            // Get stands left of the `||` so that it still runs when "anchorMin" was found; the
            // other way round, "anchorMax" would be skipped.
            anchors = f.Get("anchorMax", max) || anchors;
            if (anchors) {
                rt->SetAnchors(min, max);
            }
            if (f.Get("pivot", v)) {
                rt->SetPivot(v);
            }
            if (f.Get("size", v)) {
                rt->SetSizeDelta(v);
            }
            if (f.Get("anchoredPosition", v)) {
                rt->SetAnchoredPosition(v);
            }
        } else {
            for (const char *k : RECT_KEYS) {
                if (j.contains(k)) {
                    f.Error(k, "only UI objects (\"rect\": true) have this field");
                }
            }
        }
        Transform &t = o.GetTransform();
        glm::vec3 v3;
        if (f.Get("position", v3)) {
            t.SetLocalPosition(v3);
        }
        if (f.Get("rotation", v3)) {
            t.SetLocalEulerAngles(v3);
        }
        // A single number scales uniformly: 2 becomes (2, 2, 2). Anything else must be [x, y, z].
        if (auto it = j.find("scale"); it != j.end() && it->is_number()) {
            float s = it->get<float>();
            f.Ignore("scale");
            t.SetLocalScale({s, s, s});
        } else if (f.Get("scale", v3)) {
            t.SetLocalScale(v3);
        }
    }

    void AddComponent(GameObject &o, const Json &entry, const std::string &path, bool fromPrefab) {
        if (!entry.is_object()) {
            Error(path, "expected an object");
            return;
        }
        // Counts the mistakes in this entry only, including those ReadInto finds, and decides
        // below whether a new component is kept.
        int errors = 0;
        TemplateFields f(&entry, m_file, path, &errors);
        std::string type;
        std::string className;
        if (!f.Get("type", type)) {
            // A "type" of the wrong kind was already reported by Get; only a missing one needs
            // this message.
            if (errors == 0) {
                Error(path, "a component needs a \"type\"");
            }
            return;
        }
        // Must be read before Hide, which makes it look absent. If it is no text, the error is
        // counted and a new component is left out below.
        f.Get("class", className);
        // The entry's own keys: a component may use these words for settings of its own.
        f.Hide("type");
        f.Hide("class");
        if (type == "Transform" || type == "RectTransform") {
            Error(path + "/type", "the transform is set by the object's own fields");
            return;
        }
        const ComponentRegistry::Entry *reg = ComponentRegistry::Get().Find(type, className);
        if (!reg) {
            if (className.empty()) {
                Error(path + "/type", "unknown component type \"" + type + "\"");
            } else {
                Error(path + "/class",
                      "unknown script class \"" + className + "\" for type \"" + type + "\"");
            }
            return;
        }
        // On a clone or override target the entry adjusts the first component of that type instead
        // of adding a second. It stays even if the entry has errors, with whatever fields were
        // read.
        Component *existing = fromPrefab ? FindByType(o, reg->cppType) : nullptr;
        if (existing) {
            ReadInto(*existing, f);
            return;
        }
        // Filled before it is attached, so a component with a bad entry never reaches the object.
        std::unique_ptr<Component> c = reg->factory();
        ReadInto(*c, f);
        if (errors > 0) {
            Error(path, "component \"" + (className.empty() ? type : className) + "\" left out");
            return;
        }
        o.AddComponent(std::move(c));
    }

    // Unread keys can be listed only after ReadFields has asked for its own. They raise the same
    // counter, so a misspelt key is enough to have a new component left out.
    static void ReadInto(Component &c, TemplateFields &f) {
        c.ReadFields(f);
        for (const std::string &key : f.UnreadKeys()) {
            f.Error(EscapePointer(key), "unknown field");
        }
    }

    // Compares the exact dynamic type: a component of a derived class does not match its base.
    static Component *FindByType(const GameObject &o, std::type_index type) {
        for (int i = 0; i < o.ComponentCount(); ++i) {
            Component *c = o.GetComponentAt(i);
            if (std::type_index(typeid(*c)) == type) {
                return c;
            }
        }
        return nullptr;
    }

    void ApplyOverrides(GameObject &o, const Json &overrides, const std::string &path) {
        if (!overrides.is_object()) {
            Error(path, "expected an object of \"child/path\": fields");
            return;
        }
        // Entries run in key order, not file order, and each path is looked up only when its turn
        // comes, so it sees what earlier entries changed, such as a new name.
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            std::string entryPath = path + "/" + EscapePointer(it.key());
            GameObject *target = o.Find(it.key());
            if (!target) {
                Error(entryPath, "no object at \"" + it.key() + "\"");
            } else if (!it->is_object()) {
                Error(entryPath, "expected an object");
            } else if (it->contains("prefab")) {
                // Apply works on an object that already exists and would pass over "prefab"
                // without a word.
                Error(entryPath + "/prefab", "an override cannot replace the object");
            } else {
                Apply(*target, *it, entryPath, true);
            }
        }
    }

    const std::string &m_file;
    const TemplateLoader::Fetch &m_fetch;
};

} // namespace

std::unique_ptr<GameObject> TemplateLoader::Build(std::string_view text, const std::string &file,
                                                  const Fetch &fetch) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error &e) {
        Log::Error(file + ": bad JSON: " + e.what());
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error(file + " /: a template is a JSON object");
        return nullptr;
    }
    Builder builder(file, fetch);
    std::unique_ptr<GameObject> root;
    // The empty path is the JSON Pointer of the root, so a first child becomes "/children/0". `j`
    // is known to be an object here, so `root` gets filled whatever errors follow.
    builder.Node(j, "", nullptr, &root, FileStem(file));
    return root;
}

} // namespace host
