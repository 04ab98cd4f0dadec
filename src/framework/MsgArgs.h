#pragma once
// The argument array of a bus message: up to four untyped values read by position.
// Numbers and enumerations travel with their exact type; objects travel by pointer.
// Held inline, so building and sending a message allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

class MsgArg {
public:
#define STACKYARD_MSG_ARG_KINDS(X)                                                                           \
    X(Empty) X(Bool) X(Int) X(Int64) X(Float) X(Double) X(Vec3) X(Text) X(Enum) X(Pointer)
#define STACKYARD_MSG_ARG_KIND(name) name,
    enum class Kind { STACKYARD_MSG_ARG_KINDS(STACKYARD_MSG_ARG_KIND) };
#undef STACKYARD_MSG_ARG_KIND
    // The kind's name ("Double").
    static constexpr const char *KindName(Kind kind) {
#define STACKYARD_MSG_ARG_KIND(name) #name,
        constexpr const char *names[] = {STACKYARD_MSG_ARG_KINDS(STACKYARD_MSG_ARG_KIND)};
#undef STACKYARD_MSG_ARG_KIND
        const auto i = static_cast<size_t>(kind);
        return i < std::size(names) ? names[i] : "?";
    }

    MsgArg() = default;
    MsgArg(bool v) : m_kind(Kind::Bool) { m_i64 = v; }
    MsgArg(int v) : m_kind(Kind::Int) { m_i64 = v; }
    MsgArg(int64_t v) : m_kind(Kind::Int64) { m_i64 = v; }
    MsgArg(float v) : m_kind(Kind::Float) { m_f64 = v; }
    MsgArg(double v) : m_kind(Kind::Double) { m_f64 = v; }
    MsgArg(glm::vec3 v) : m_kind(Kind::Vec3), m_vec(v) {}
    // Texts must outlive the dispatch (the sender's string).
    MsgArg(std::string_view v) : m_kind(Kind::Text), m_text(v) {}
    MsgArg(const std::string &v) : m_kind(Kind::Text), m_text(v) {}
    MsgArg(const char *v) : m_kind(Kind::Text), m_text(v) {}
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    MsgArg(E v) : m_kind(Kind::Enum), m_type(&typeid(E)) {
        m_i64 = static_cast<int64_t>(v);
    }
    template <class T> MsgArg(T *p) : m_kind(Kind::Pointer), m_type(&typeid(T)), m_ptr(p) {}

    Kind GetKind() const { return m_kind; }

    // Typed reads: true and the value when the argument holds exactly that type.
    bool Is(Kind k) const { return m_kind == k; }
    bool AsBool() const { return m_i64 != 0; }
    int AsInt() const { return static_cast<int>(m_i64); }
    int64_t AsInt64() const { return m_i64; }
    float AsFloat() const { return static_cast<float>(m_f64); }
    double AsDouble() const { return m_f64; }
    glm::vec3 AsVec3() const { return m_vec; }
    std::string_view AsText() const { return m_text; }
    template <class E> E AsEnum() const { return static_cast<E>(m_i64); }
    template <class E> bool IsEnum() const { return m_kind == Kind::Enum && *m_type == typeid(E); }
    // The object, or null when the argument holds no object of type T.
    template <class T> T *As() const {
        if (m_kind != Kind::Pointer || *m_type != typeid(T)) {
            return nullptr;
        }
        return static_cast<T *>(const_cast<void *>(m_ptr));
    }

private:
    Kind m_kind = Kind::Empty;
    const std::type_info *m_type = nullptr;
    int64_t m_i64 = 0;
    double m_f64 = 0;
    glm::vec3 m_vec{0};
    std::string_view m_text;
    const void *m_ptr = nullptr;
};

class MsgArgs {
public:
    static constexpr size_t MAX = 4;
    MsgArgs() = default;
    MsgArgs(std::initializer_list<MsgArg> args) {
        for (const MsgArg &a : args) {
            if (m_count < MAX) {
                m_args[m_count++] = a;
            }
        }
    }
    size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // An argument past the end reads as empty.
    const MsgArg &operator[](size_t i) const {
        static const MsgArg empty;
        return i < m_count ? m_args[i] : empty;
    }

private:
    std::array<MsgArg, MAX> m_args{};
    size_t m_count = 0;
};
