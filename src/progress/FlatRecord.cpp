/*
 * Turns the text of a small JSON record into field values and a list of what had to be mended.
 * ParseObject runs first and decides whether there is a record at all; Fields::Read then passes
 * each value it finds to ReadFlag or ReadNumber. Those two write into the caller's field and
 * append to the shared mends list, so one bad value never stops the fields after it.
 */
#include "progress/FlatRecord.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/FieldCodec.h"

namespace Game {
namespace {

// These records are flat objects; deeper nesting is damage.
constexpr int kMaxDepth = 16;

// Integers of any size, as far as the ends of 64 bits: beyond them they are only further out
// of range.
std::int64_t Wide(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        // Cast directly, 2^63 would come out negative and ReadNumber would clamp it to min instead
        // of max.
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
}

}  // namespace

std::optional<nlohmann::json> FlatRecord::ParseObject(std::string_view text, std::size_t maxBytes,
                                                      std::string& problem) {
    if (text.empty()) {
        // These files are never written empty, so an empty one is damage like any other.
        problem = "the file is empty";
        return std::nullopt;
    }
    std::optional<nlohmann::json> json =
        Engine::BoundedJson::Parse(text, {maxBytes, kMaxDepth, maxBytes / 2 + 1}, problem);
    // Valid JSON such as [1,2] parses but has no named fields, so it is refused here.
    if (json && !json->is_object()) {
        problem = "it is " + Engine::detail::Describe(*json) + ", not one record";
        return std::nullopt;
    }
    return json;
}

void FlatRecord::ReadFlag(const char* name, const nlohmann::json& value, bool fresh, bool& out,
                          std::vector<Mend>& mends) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return;
    }
    // out is not written here: it still holds the default the caller built it with, and fresh
    // serves only the message.
    mends.push_back({name,
                     fmt::format("holds {}, not true or false; it is {} again",
                                 Engine::detail::Describe(value), fresh),
                     true});
}

void FlatRecord::ReadNumber(const char* name, const nlohmann::json& value, std::int64_t min,
                            std::int64_t max, int fresh, int& out, std::vector<Mend>& mends) {
    // A number stored as floating point, such as 3.0, fails this test too and counts as mistyped.
    if (!value.is_number_integer()) {
        mends.push_back({name,
                         fmt::format("holds {}, not a whole number; it is {} again",
                                     Engine::detail::Describe(value), fresh),
                         true});
        return;
    }
    const std::int64_t wide = Wide(value);
    // With a range of 0 to 7, a stored 9 becomes 7 and is reported; a stored 5 passes unreported.
    // The range must have min no greater than max and lie within int, or the cast below would
    // change the value.
    const std::int64_t kept = std::clamp(wide, min, max);
    out = static_cast<int>(kept);
    if (kept != wide) {
        mends.push_back({name,
                         fmt::format("holds {}, outside {} to {}; it is {} now",
                                     Engine::detail::Describe(value), min, max, kept),
                         false});
    }
}

}  // namespace Game
