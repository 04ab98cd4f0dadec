#pragma once
// Builds object trees from template JSON (the format is in docs/templates.md).
// Errors are logged with the file and the JSON path; a bad part is left out
// and the rest of the tree is still built.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class GameObject;

class TemplateLoader {
public:
    // Returns the template at a game path ("ui/Prefab/ButtonGreen"), null when missing.
    using Fetch = std::function<std::shared_ptr<const GameObject>(std::string_view path)>;

    // Builds the detached tree described by `text`. `file` names the source in
    // messages and gives the root its default name (the file name without folder
    // and extension). Null, after an error log, when the text is no JSON object.
    static std::unique_ptr<GameObject> Build(std::string_view text, const std::string &file,
                                             const Fetch &fetch);
};

} // namespace host
