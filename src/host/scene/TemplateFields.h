#pragma once
// One JSON object of a template (a component entry, or a nested object in it),
// as a component reads it. Every getter leaves `out` alone and returns false
// when the field is absent; a field of the wrong kind logs an error naming the
// file and the JSON path ("ui/Win_Shop.json /children/2/components/0/color:
// expected ...") and returns false. Keys that no getter asked for are reported
// as unknown fields by the loader.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class TemplateFields {
public:
    // `object` is the loader's JSON object; `errors` counts the errors logged.
    TemplateFields(const void *object, std::string file, std::string path, int *errors);

    bool Has(std::string_view key) const;
    bool Get(std::string_view key, bool &out);
    bool Get(std::string_view key, int &out);
    bool Get(std::string_view key, float &out);
    bool Get(std::string_view key, double &out);
    bool Get(std::string_view key, std::string &out);
    bool Get(std::string_view key, glm::vec2 &out); // [x, y]
    bool Get(std::string_view key, glm::vec3 &out); // [x, y, z]
    bool Get(std::string_view key, std::vector<std::string> &out);
    bool Get(std::string_view key, std::vector<float> &out);
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with components 0-1.
    bool GetColor(std::string_view key, glm::vec4 &out);
    // A nested object read by `read` under the same rules.
    bool GetObject(std::string_view key, const std::function<void(TemplateFields &)> &read);
    // Marks a key as read without reading it.
    void Ignore(std::string_view key);
    // Makes a key look absent to every getter (the loader hides an entry's
    // own "type" and "class" from the component it builds).
    void Hide(std::string_view key);
    // Reports a value the component cannot use (unknown enum text, out of range).
    void Error(std::string_view key, std::string_view message);

    int ErrorCount() const { return *m_errors; }
    const std::string &File() const { return m_file; }
    const std::string &Path() const { return m_path; }
    // The keys present but never read (in key order).
    std::vector<std::string> UnreadKeys() const;

private:
    const void *Lookup(std::string_view key);
    void Mark(std::string_view key);

    const void *m_object;
    std::string m_file;
    std::string m_path;
    int *m_errors;
    std::vector<std::string> m_read;
    std::vector<std::string> m_hidden;
};

} // namespace host
