#pragma once

// The two LUT colour-space tutorials and the rule that shows each one once:
// opening a folder named for a tutorial picks it the first time only. The
// decision writes its setting at once, before the sheet shows, so closing
// the sheet straight away still counts as shown.

#include "TuCommon/DefaultsStore.h"
#include "TuCommon/UserDefault.h"

#include <optional>
#include <string_view>

namespace velisto {

struct LUTTutorialView {
    enum class TutorialType { cinenon, rec709 };

    static constexpr std::string_view kHasShownCineonTutorialKey = "has_shown_cinenontut";
    static constexpr std::string_view kHasShownRec709TutorialKey = "has_shown_rec709tut";

    static UserDefault<bool> hasShownCineonTutorial(DefaultsStore& defaults = DefaultsStore::standard());
    static UserDefault<bool> hasShownRec709Tutorial(DefaultsStore& defaults = DefaultsStore::standard());

    // The tutorial to show now for a folder of this name (exact,
    // case-sensitive match), or none: for an unknown name (no setting is
    // touched) or a tutorial already shown. "Cinenon Film Transform" and
    // "Cineon LUTS" share one setting.
    static std::optional<TutorialType> firstTimeTutorial(std::string_view forFolderNamed,
                                                         DefaultsStore& defaults = DefaultsStore::standard());
};

} // namespace velisto
