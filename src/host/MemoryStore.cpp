/*
 * Keeps values of three kinds in one map and reads them across kinds as StoredValue does. A Find
 * method looks the key up, then converts through Viewed where the held kind differs from the one
 * asked for. The setters get their place from Slot, which also counts the write, and the last
 * setter decides the kind of a key.
 */
#include "host/MemoryStore.h"

#include "host/StoredValue.h"

namespace host {

namespace {

// The same readings as the on-disk store, where a float is a real.
StoredValue Viewed(const std::variant<int, float, std::string> &value) {
    if (const int *integer = std::get_if<int>(&value)) {
        return StoredValue::Integer(*integer);
    }
    if (const float *real = std::get_if<float>(&value)) {
        return StoredValue::Real(*real);
    }
    // The two tests above leave text as the only kind possible here.
    return StoredValue::Text(std::get<std::string>(value));
}

} // namespace

std::optional<int> MemoryStore::FindInt(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    // An int needs no conversion; a float or text goes through StoredValue, which may find no int
    // in it.
    if (const int *integer = std::get_if<int>(&it->second)) {
        return *integer;
    }
    return Viewed(it->second).AsInt(key);
}

std::optional<float> MemoryStore::FindFloat(std::string_view key) const {
    auto it = m_values.find(key);
    // A held float takes the conversion path too, unlike the direct returns in FindInt and
    // FindString.
    return it == m_values.end() ? std::nullopt : Viewed(it->second).AsFloat(key);
}

std::optional<std::string> MemoryStore::FindString(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    if (const auto *text = std::get_if<std::string>(&it->second)) {
        return *text;
    }
    return Viewed(it->second).AsString(key);
}

bool MemoryStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

// A rewrite of a present key reuses its node (and a text value its buffer), so
// the periodic saves of a running game do not allocate.
MemoryStore::Value &MemoryStore::Slot(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        // The new value is the int 0 until the calling setter overwrites it.
        it = m_values.emplace(std::string(key), Value()).first;
    }
    // Counts every set, even one that stores the value already there.
    ++m_writes;
    return it->second;
}

void MemoryStore::SetInt(std::string_view key, int value) { Slot(key) = value; }

void MemoryStore::SetFloat(std::string_view key, float value) { Slot(key) = value; }

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    Value &slot = Slot(key);
    // A new key arrives as int 0 and takes the else branch; later texts reuse the string.
    if (auto *text = std::get_if<std::string>(&slot)) {
        text->assign(value);
    } else {
        slot = std::string(value);
    }
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    // Deleting an absent key does not count as a write.
    if (it != m_values.end()) {
        m_values.erase(it);
        ++m_writes;
    }
}

} // namespace host
