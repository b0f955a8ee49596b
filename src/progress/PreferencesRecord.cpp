/*
 * Binds the preference switches to their JSON keys in a table built on the first call and reused
 * by later ones.
 */
#include "progress/PreferencesRecord.h"

namespace Game {

PreferencesRecord::Result PreferencesRecord::Read(std::string_view text) {
    static const FlatRecord::Fields<Preferences> fields =
        FlatRecord::Fields<Preferences>()
            .Flag("Vibration", &Preferences::Vibration)
            .Flag("ColourBlindMarks", &Preferences::ColourBlindMarks);
    return fields.Read(text, kMaxBytes);
}

}  // namespace Game
