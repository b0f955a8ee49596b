#pragma once

#include <cstddef>
#include <string_view>

#include "progress/FlatRecord.h"
#include "progress/Preferences.h"

namespace Game {

// Reads the preferences from the text of their file field by field (see FlatRecord).
class PreferencesRecord {
public:
    using Result = FlatRecord::Result<Preferences>;

    // A few switches are a few dozen bytes; anything larger is damage.
    static constexpr std::size_t kMaxBytes = 4 * 1024;

    static Result Read(std::string_view text);
};

}  // namespace Game
