#pragma once
// The persistent key-value store: 32-bit integers, floats and strings under
// string keys. Every setter has committed its write before it returns.
// A key holds one value of one kind; read as another kind it gives the number
// it is (a text "12" reads as the int 12, an int 777 as the text "777"), and
// what is no number gives the default with an error in the log (StoredValue).
#include <optional>
#include <string>
#include <string_view>

namespace host {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Reading: the stored value, or nothing when absent or not readable as the kind.
    virtual std::optional<int> FindInt(std::string_view key) const = 0;
    virtual std::optional<float> FindFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Writing: durable before returning.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Batching: the writes between BeginBatch and the matching EndBatch commit together
    // when it returns (one transaction on disk instead of one each); batches nest.
    // Until then a crash may lose them. Stores without transactions ignore it.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    // A batch held for a scope: it ends however the scope is left, so a failing
    // writer cannot leave every later write uncommitted.
    class Batch {
    public:
        explicit Batch(KeyValueStore &store) : m_store(store) { m_store.BeginBatch(); }
        ~Batch() { m_store.EndBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        KeyValueStore &m_store;
    };

    // Convenience with defaults.
    int GetInt(std::string_view key, int def) const { return FindInt(key).value_or(def); }
    float GetFloat(std::string_view key, float def) const { return FindFloat(key).value_or(def); }
    std::string GetString(std::string_view key, std::string_view def) const {
        auto v = FindString(key);
        return v ? *v : std::string(def);
    }
};

} // namespace host
