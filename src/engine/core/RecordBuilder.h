#pragma once

#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldInfo.h"

namespace Engine {

// Names the fields of a plain record, in declaration order, for JSON reading and writing:
//   struct Item { int count = 1; static void Reflect(RecordBuilder<Item>& r) {
//       r.Field("count", &Item::count); } };
template <class T>
class RecordBuilder {
public:
    template <class M>
    RecordBuilder& Field(const char* name, M T::*member) {
        FieldInfo info;
        info.name = name;
        info.read = [member](void* object, const nlohmann::json& value, FieldContext& ctx) {
            return FieldCodec<M>::Read(value, static_cast<T*>(object)->*member, ctx);
        };
        if constexpr (requires(const M& m, nlohmann::ordered_json& j) {
                          FieldCodec<M>::Write(m, j);
                      }) {
            info.write = [member](const void* object, nlohmann::ordered_json& out) {
                FieldCodec<M>::Write(static_cast<const T*>(object)->*member, out);
            };
        }
        fields_.push_back(std::move(info));
        return *this;
    }

    static const std::vector<FieldInfo>& Fields() {
        static const std::vector<FieldInfo> fields = [] {
            RecordBuilder builder;
            T::Reflect(builder);
            return std::move(builder.fields_);
        }();
        return fields;
    }

private:
    std::vector<FieldInfo> fields_;
};

}  // namespace Engine
