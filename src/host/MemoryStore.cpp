#include "host/MemoryStore.h"

namespace host {

std::optional<int> MemoryStore::FindInt(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<int>(it->second)) {
        return std::nullopt;
    }
    return std::get<int>(it->second);
}

std::optional<float> MemoryStore::FindFloat(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<float>(it->second)) {
        return std::nullopt;
    }
    return std::get<float>(it->second);
}

std::optional<std::string> MemoryStore::FindString(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::nullopt;
    }
    return std::get<std::string>(it->second);
}

bool MemoryStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

// A rewrite of a present key reuses its node (and a text value its buffer), so
// the periodic saves of a running game do not allocate.
MemoryStore::Value &MemoryStore::Slot(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        it = m_values.emplace(std::string(key), Value()).first;
    }
    ++m_writes;
    return it->second;
}

void MemoryStore::SetInt(std::string_view key, int value) { Slot(key) = value; }

void MemoryStore::SetFloat(std::string_view key, float value) { Slot(key) = value; }

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    Value &slot = Slot(key);
    if (auto *text = std::get_if<std::string>(&slot)) {
        text->assign(value);
    } else {
        slot = std::string(value);
    }
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        m_values.erase(it);
        ++m_writes;
    }
}

} // namespace host
