#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game {

// A record kept in a small file of its own beside the save (the player record, the
// preferences): one flat JSON object of named switches and whole numbers, read field by field so
// that one damaged value costs that value only. The text must be one JSON object as a whole (a
// NUL byte inside it, say, makes it no record at all). A value of the wrong type leaves its field
// at the default record's value; a number outside the field's sound range is brought to the
// nearest end of it. Either way the field is named in the result, so the caller can log it and
// save the mended record; keys that name no field are ignored and missing keys keep the default
// record's values.
class FlatRecord {
public:
    struct Mend {
        std::string field;
        std::string what;  // what was wrong and what the field holds now
        bool mistyped = false;
    };

    template <class T>
    struct Result {
        std::optional<T> data;  // none when the text is no record at all
        std::string problem;    // why, then
        std::vector<Mend> mends;

        bool HasMistypedField() const {
            for (const Mend& mend : mends) {
                if (mend.mistyped) {
                    return true;
                }
            }
            return false;
        }
    };

    // The fields of a record of type T, in the record's order, so the log names them in that
    // order.
    template <class T>
    class Fields {
    public:
        Fields& Flag(const char* name, bool T::*member) {
            fields_.push_back({name, member, nullptr, 0, 0});
            return *this;
        }
        Fields& Number(const char* name, int T::*member, std::int64_t min, std::int64_t max) {
            fields_.push_back({name, nullptr, member, min, max});
            return *this;
        }

        // Reads a text of at most maxBytes; larger is damage.
        Result<T> Read(std::string_view text, std::size_t maxBytes) const {
            Result<T> result;
            const std::optional<nlohmann::json> json = ParseObject(text, maxBytes, result.problem);
            if (!json) {
                return result;
            }
            T data;
            const T fresh;
            for (const Field& field : fields_) {
                const auto it = json->find(field.name);
                if (it == json->end()) {
                    continue;
                }
                if (field.flag) {
                    ReadFlag(field.name, *it, fresh.*field.flag, data.*field.flag, result.mends);
                } else {
                    ReadNumber(field.name, *it, field.min, field.max, fresh.*field.number,
                               data.*field.number, result.mends);
                }
            }
            result.data = data;
            return result;
        }

    private:
        struct Field {
            const char* name;
            bool T::*flag;
            int T::*number;
            std::int64_t min;
            std::int64_t max;
        };
        std::vector<Field> fields_;
    };

    // The text as one JSON object, or none and why.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::size_t maxBytes,
                                                     std::string& problem);
    static void ReadFlag(const char* name, const nlohmann::json& value, bool fresh, bool& out,
                         std::vector<Mend>& mends);
    static void ReadNumber(const char* name, const nlohmann::json& value, std::int64_t min,
                           std::int64_t max, int fresh, int& out, std::vector<Mend>& mends);
};

}  // namespace Game
