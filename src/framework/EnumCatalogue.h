#pragma once
// One declaration per enumeration: a list of X(member, number) gives both the
// `enum class` and its EnumInfo (the type's name and its members' names and
// numbers), so a member is never spelled twice.
//
//     #define STACKYARD_FACTORY_TYPE(X) X(Chicken, 1) X(Cow, 2) X(Sheep, 3)
//     STACKYARD_ENUM(FactoryType, STACKYARD_FACTORY_TYPE)
//
// refdata/EnumInfo.h reads the members: EnumName, EnumText, TryParseEnum.
#include <array>
#include <cstdint>
#include <string_view>

struct EnumMember {
    std::string_view name;
    int32_t value;
};

template <class E> struct EnumInfo; // NAME and MEMBERS, per enumeration

#define STACKYARD_ENUM_VALUE(name, number) name = number,
#define STACKYARD_ENUM_MEMBER(name, number) EnumMember{#name, number},
#define STACKYARD_ENUM_COUNT(name, number) +1

#define STACKYARD_ENUM(Type, LIST)                                                                           \
    enum class Type { LIST(STACKYARD_ENUM_VALUE) };                                                          \
    template <> struct EnumInfo<Type> {                                                                      \
        static constexpr std::string_view NAME = #Type;                                                      \
        static constexpr std::array<EnumMember, 0 LIST(STACKYARD_ENUM_COUNT)> MEMBERS{                       \
            {LIST(STACKYARD_ENUM_MEMBER)}};                                                                  \
    };
