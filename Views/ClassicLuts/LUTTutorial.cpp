/*
 * Looks a folder's name up in a fixed table and checks the bool setting of the tutorial it finds,
 * marking it as shown in the same call. What was shown is remembered only in the given defaults
 * store.
 */
#include "Views/ClassicLuts/LUTTutorial.h"

#include <array>
#include <string>
#include <utility>

namespace velisto {

namespace {

using Type = LUTTutorialView::TutorialType;

constexpr std::array<std::pair<std::string_view, Type>, 3> kFolders = {{
    {"Cinenon Film Transform", Type::cinenon},
    {"Cineon LUTS", Type::cinenon},
    {"Color Space Transform To Rec709", Type::rec709},
}};

} // namespace

UserDefault<bool> LUTTutorialView::hasShownCineonTutorial(DefaultsStore& defaults) {
    return UserDefault<bool>(std::string(kHasShownCineonTutorialKey), false, defaults);
}

UserDefault<bool> LUTTutorialView::hasShownRec709Tutorial(DefaultsStore& defaults) {
    return UserDefault<bool>(std::string(kHasShownRec709TutorialKey), false, defaults);
}

std::optional<LUTTutorialView::TutorialType>
LUTTutorialView::firstTimeTutorial(std::string_view forFolderNamed, DefaultsStore& defaults) {
    for (const auto& [name, type] : kFolders) {
        if (name != forFolderNamed)
            continue;
        // The setting goes by type, not by name: once "Cineon LUTS" has returned cinenon, "Cinenon
        // Film Transform" returns none.
        UserDefault<bool> shown =
            type == Type::cinenon ? hasShownCineonTutorial(defaults) : hasShownRec709Tutorial(defaults);
        if (shown.value())
            return std::nullopt;
        shown.setValue(true);
        return type;
    }
    return std::nullopt;
}

} // namespace velisto
