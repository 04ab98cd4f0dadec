#pragma once
// An in-memory store for tests: same semantics as the on-disk one (a value of
// another kind reads as the number it is, StoredValue), nothing kept.
#include "host/KeyValueStore.h"

#include <map>
#include <variant>

namespace host {

class MemoryStore final : public KeyValueStore {
public:
    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    size_t Size() const { return m_values.size(); }
    long WriteCount() const { return m_writes; }

private:
    using Value = std::variant<int, float, std::string>;
    Value &Slot(std::string_view key); // the key's value, made when absent; counts the write
    std::map<std::string, Value, std::less<>> m_values;
    long m_writes = 0;
};

} // namespace host
