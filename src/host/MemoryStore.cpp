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

void MemoryStore::SetInt(std::string_view key, int value) {
    m_values.insert_or_assign(std::string(key), Value(value));
    ++m_writes;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), Value(value));
    ++m_writes;
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), Value(std::string(value)));
    ++m_writes;
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        m_values.erase(it);
        ++m_writes;
    }
}

} // namespace host
