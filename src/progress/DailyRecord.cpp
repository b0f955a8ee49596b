/*
 * Turns the daily record into JSON text and back. Text that does not parse to an object is refused
 * whole, with a problem and no data, while a bad value inside an object is corrected or left out
 * and noted as a mend. DailyProgress::Load sets the file aside in the first case; in the second it
 * keeps the original and saves the mended record. The won days are read before the streak, because
 * they limit it.
 */
#include "progress/DailyRecord.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/CivilDate.h"
#include "engine/core/FieldCodec.h"
#include "progress/TimeTools.h"

namespace Game {
namespace {

// The record itself nests only two deep: an object holding one list.
constexpr int kMaxDepth = 8;

}  // namespace

std::string DailyRecord::DateOf(int day) {
    // Day numbers start at 1 but the civil date counts from 0: day 32 is 31 days after 2000-01-01,
    // so 2000-02-01.
    return Engine::CivilDate::FromDaysSince2000(day - 1).Iso();
}

std::optional<int> DailyRecord::DayOf(std::string_view date) {
    const std::optional<Engine::CivilDate> civil = Engine::CivilDate::ParseIso(date);
    if (!civil) {
        return std::nullopt;
    }
    // The days the player record can be dated with, as the save file's.
    const std::int64_t day = civil->DaysSince2000() + 1;
    // Checked in 64 bits before narrowing to int. 1999-12-31 comes out as 0, which the record uses
    // for no day, and is refused.
    if (day < 1 || day > TimeTools::kMaxDay) {
        return std::nullopt;
    }
    return static_cast<int>(day);
}

DailyRecord::Result DailyRecord::Read(std::string_view text) {
    Result result;
    if (text.empty()) {
        result.problem = "the file is empty";
        return result;
    }
    const std::optional<nlohmann::json> json =
        Engine::BoundedJson::Parse(text, {kMaxBytes, kMaxDepth, kMaxBytes / 2 + 1}, result.problem);
    if (!json) {
        return result;
    }
    if (!json->is_object()) {
        result.problem = "it is " + Engine::detail::Describe(*json) + ", not one record";
        return result;
    }
    DailyData data;
    auto dayField = [&](const char* key, int& field) {
        const auto it = json->find(key);
        // A missing key or a null is no damage: the field keeps its 0, and Write itself puts null
        // for a day that is not set.
        if (it == json->end() || it->is_null()) {
            return;
        }
        const std::optional<int> day =
            it->is_string() ? DayOf(it->get<std::string>()) : std::nullopt;
        if (day) {
            field = *day;
        } else {
            result.mends.push_back(
                {key, fmt::format("holds {}, not a date like 2026-12-22; it is left out",
                                  Engine::detail::Describe(*it))});
        }
    };
    dayField("last", data.streakEnd);
    dayField("since", data.since);
    if (const auto it = json->find("won"); it != json->end()) {
        if (!it->is_array()) {
            result.mends.push_back(
                {"won", fmt::format("holds {}, not a list of dates; no day is won",
                                    Engine::detail::Describe(*it))});
        } else {
            // Bad dates are counted and reported in one mend, however many there are. A date
            // listed twice simply falls together in the set.
            std::size_t dropped = 0;
            for (const nlohmann::json& date : *it) {
                const std::optional<int> day =
                    date.is_string() ? DayOf(date.get<std::string>()) : std::nullopt;
                if (day) {
                    data.won.insert(*day);
                } else {
                    ++dropped;
                }
            }
            if (dropped > 0) {
                result.mends.push_back({"won", fmt::format("holds {} value{} that {} no date; "
                                                           "left out",
                                                           dropped, dropped == 1 ? "" : "s",
                                                           dropped == 1 ? "is" : "are")});
            }
            // The set is sorted, so the oldest days go first. This must happen before the streak
            // is read, which is measured against the days that remain.
            while (data.won.size() > kMaxWon) {
                data.won.erase(data.won.begin());
            }
        }
    }
    if (const auto it = json->find("streak"); it != json->end()) {
        if (!it->is_number_integer()) {
            result.mends.push_back({"streak", fmt::format("holds {}, not a whole number; it is 0",
                                                          Engine::detail::Describe(*it))});
        } else {
            // A streak counts days won; it cannot be longer than the days the record holds.
            const std::int64_t value = it->is_number_unsigned()
                                           ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                 it->get<std::uint64_t>(), kMaxWon + 1))
                                           : it->get<std::int64_t>();
            // A huge unsigned value was first cut to kMaxWon + 1, which still exceeds the number
            // of days held, so it is mended like other values out of range. With 3 days won, 5
            // becomes 3 and -2 becomes 0.
            const std::int64_t kept =
                std::clamp<std::int64_t>(value, 0, static_cast<std::int64_t>(data.won.size()));
            data.streak = static_cast<int>(kept);
            if (kept != value) {
                result.mends.push_back(
                    {"streak", fmt::format("holds {}, outside 0 to the {} days won; it is {} now",
                                           Engine::detail::Describe(*it), data.won.size(), kept)});
            }
        }
    }
    // Also catches a streak without a last day: streakEnd is then 0, which DayOf never yields and
    // the set therefore never holds.
    if (data.streak > 0 && data.won.count(data.streakEnd) == 0) {
        result.mends.push_back(
            {"streak", fmt::format("ends on a day that is not won; it is 0 now")});
        data.streak = 0;
    }
    result.data = std::move(data);
    return result;
}

std::string DailyRecord::Write(const DailyData& data) {
    // The ordered variant keeps the keys in the order they are set here.
    nlohmann::ordered_json j;
    j["streak"] = data.streak;
    // Day 0 must not reach DateOf: it would be written as 1999-12-31, which Read rejects as a
    // date.
    j["last"] = data.streakEnd > 0 ? nlohmann::ordered_json(DateOf(data.streakEnd))
                                   : nlohmann::ordered_json(nullptr);
    j["since"] = data.since > 0 ? nlohmann::ordered_json(DateOf(data.since))
                                : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json won = nlohmann::ordered_json::array();
    // Drops the oldest days as Read does, but leaves the caller's set untouched: with kMaxWon + 2
    // days, the first two are passed over.
    std::size_t skip = data.won.size() > kMaxWon ? data.won.size() - kMaxWon : 0;
    for (const int day : data.won) {
        if (skip > 0) {
            --skip;
            continue;
        }
        won.push_back(DateOf(day));
    }
    j["won"] = std::move(won);
    return j.dump();
}

}  // namespace Game
