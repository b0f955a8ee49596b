#pragma once

#include <array>
#include <string_view>

namespace Engine {

// Specialise for an enumeration to let scene files and records name its values:
//   template <> struct EnumNames<Fruit> { static constexpr std::array names{"Apple", "Pear"}; };
// The names stand for the values 0, 1, 2… in order. Without it, values are plain integers.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::names;
};

}  // namespace Engine
