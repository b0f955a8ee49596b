/*
 * Turns the member pointers of a component type into entries of its TypeInfo while the type is
 * being reflected. Field and Operation each wrap one in a type-erased function, so code that knows
 * only a name can later set the field from JSON or call the method with Variants. The stored
 * functions capture the member pointer but not the builder, which can go away once reflection is
 * done.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/TypeInfo.h"
#include "engine/scene/VariantConvert.h"

namespace Engine {

template <class T, class Enable>
struct FieldCodec;

// Registers the designer fields and the named operations of component type T:
//   static void Reflect(TypeBuilder<Battle>& t) {
//       t.Field("chessboardScale", &Battle::chessboardScale)
//        .Operation("ResetHighlightBoxes", &Battle::ResetHighlightBoxes);
//   }
// Field readers are in FieldCodec.h, which the source file that reflects must include.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(const char* name, M C::*member) {
        FieldInfo field;
        field.name = name;
        // A void* can only be turned back into the pointer type it was made from, so callers must
        // pass a Component*; the cast to T* then adjusts the address if needed.
        field.read = [member](void* object, const nlohmann::json& value, FieldContext& ctx) {
            T* self = static_cast<T*>(static_cast<Component*>(object));
            return FieldCodec<M, void>::Read(value, self->*member, ctx);
        };
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    template <class C, class R, class... P>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(const char* name, R (C::*fn)(P...)) {
        OperationInfo op;
        op.name = name;
        op.parameters = {VariantKindOf<P>()...};
        // The name is captured as a bare pointer, so it must outlive the TypeInfo, as a string
        // literal does.
        op.call = [fn, name](Component& target, const std::vector<Variant>& args) {
            // An operation with two parameters that is called with one value throws here, before a
            // conversion is tried.
            if (args.size() != sizeof...(P)) {
                throw std::invalid_argument(std::string(name) + " takes " +
                                            std::to_string(sizeof...(P)) + " argument(s), got " +
                                            std::to_string(args.size()));
            }
            Call(static_cast<C&>(static_cast<T&>(target)), fn, args,
                 std::index_sequence_for<P...>{});
        };
        info_.operations_.push_back(std::move(op));
        return *this;
    }

private:
    template <class C, class R, class... P, std::size_t... I>
    static void Call(C& self, R (C::*fn)(P...), const std::vector<Variant>& args,
                     std::index_sequence<I...>) {
        (self.*fn)(FromVariant<P>(args[I])...);
    }

    TypeInfo& info_;
};

}  // namespace Engine
