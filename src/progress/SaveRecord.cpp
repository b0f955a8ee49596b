#include "progress/SaveRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/FieldCodec.h"
#include "progress/SaveFile.h"

namespace Game {
namespace {

// A save file is one flat object; deeper nesting is damage.
constexpr int kMaxDepth = 16;

struct IntField {
    const char* name;
    int GameData::*member;
    std::int64_t min;
    std::int64_t max;
};

struct BoolField {
    const char* name;
    bool GameData::*member;
};

// In the order of the record, so the log names them in that order.
struct Field {
    std::optional<IntField> number;
    std::optional<BoolField> flag;
};

const std::vector<Field>& Fields() {
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    static const std::vector<Field> fields = {
        {IntField{"Coin", &GameData::Coin, 0, SaveRecord::kMaxCoin}, {}},
        {{}, BoolField{"MusicEnable", &GameData::MusicEnable}},
        {{}, BoolField{"SoundEnable", &GameData::SoundEnable}},
        {IntField{"Level", &GameData::Level, 1, SaveRecord::kMaxLevel}, {}},
        {IntField{"LoginDate", &GameData::LoginDate, 0, SaveRecord::kMaxDay}, {}},
        {IntField{"SignInDays", &GameData::SignInDays, 0, SaveRecord::kMaxDay + 1}, {}},
        {IntField{"SignInProgress", &GameData::SignInProgress, 0, SaveRecord::kDaysInCalendar}, {}},
        {{}, BoolField{"HasAds", &GameData::HasAds}},
        {IntField{"VideoTime", &GameData::VideoTime, 0, kIntMax}, {}},
    };
    return fields;
}

// Integers of any size, as far as the ends of 64 bits: beyond them they are only further out
// of range.
std::int64_t Wide(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
}

}  // namespace

bool SaveRecord::Result::HasMistypedField() const {
    return std::any_of(mends.begin(), mends.end(), [](const Mend& m) { return m.mistyped; });
}

SaveRecord::Result SaveRecord::Read(std::string_view text) {
    Result result;
    if (text.empty()) {
        // The file is never written empty, so an empty one is damage like any other.
        result.problem = "the file is empty";
        return result;
    }
    const std::optional<nlohmann::json> json = Engine::BoundedJson::Parse(
        text, {SaveFile::kMaxBytes, kMaxDepth, SaveFile::kMaxBytes / 2 + 1}, result.problem);
    if (!json) {
        return result;
    }
    if (!json->is_object()) {
        result.problem = "it is " + Engine::detail::Describe(*json) + ", not one record";
        return result;
    }
    GameData data;
    const GameData fresh;
    for (const Field& field : Fields()) {
        const char* name = field.number ? field.number->name : field.flag->name;
        const auto it = json->find(name);
        if (it == json->end()) {
            continue;
        }
        if (field.flag) {
            if (it->is_boolean()) {
                data.*field.flag->member = it->get<bool>();
            } else {
                result.mends.push_back(
                    {name,
                     fmt::format("holds {}, not true or false; it is {} again",
                                 Engine::detail::Describe(*it), fresh.*field.flag->member),
                     true});
            }
            continue;
        }
        const IntField& number = *field.number;
        if (!it->is_number_integer()) {
            result.mends.push_back(
                {name,
                 fmt::format("holds {}, not a whole number; it is {} again",
                             Engine::detail::Describe(*it), fresh.*number.member),
                 true});
            continue;
        }
        const std::int64_t value = Wide(*it);
        const std::int64_t kept = std::clamp(value, number.min, number.max);
        data.*number.member = static_cast<int>(kept);
        if (kept != value) {
            result.mends.push_back(
                {name,
                 fmt::format("holds {}, outside {} to {}; it is {} now",
                             Engine::detail::Describe(*it), number.min, number.max, kept),
                 false});
        }
    }
    result.data = data;
    return result;
}

}  // namespace Game
