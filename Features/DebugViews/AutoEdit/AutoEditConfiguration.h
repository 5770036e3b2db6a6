#pragma once

// Every option of one auto edit run. A configuration made without arguments
// holds the defaults the sheet starts from; a run receives a copy. Durations
// are seconds. Fields used only by modes that have no run are still edited
// by the sheet and handed over.

#include "Features/DebugViews/AutoEdit/AutoEditMode.h"
#include "Features/DebugViews/AutoEdit/CarouselOptions.h"
#include "GradingTools/Values/SliderGroup.h"

#include <set>
#include <string>

namespace velisto {

// The private-use character U+F8FF (drawn by its platform as a logo), a
// space and "Edited on iPhone"; kept byte for byte.
inline constexpr std::string_view editedOnIPhoneBadgeText = "\xEF\xA3\xBF Edited on iPhone";

struct AutoEditConfiguration {
    AutoEditMode mode = AutoEditMode::sliderWalkthrough;
    bool showSliders = false;
    bool showColorGradeSliders = true;
    bool walkthroughMasks = true;
    std::string firstText = "Color grading on iOS";
    double presetInterval = 1.0;
    bool showTextOverlays = true;
    bool showBeforeAfterAfterSequence = false;
    bool playVideoAtEnd = true;
    bool runSliderWalkthroughAfterSequence = false;
    double phasedVideoInitialDelay = 1.0;
    double phasedVideoPhaseDelay = 1.0;
    bool showEditedOnIPhoneBadge = true;
    bool fakeLogStart = true;
    std::string promoBadgeText = std::string(editedOnIPhoneBadgeText);
    CarouselFontStyle promoFontStyle = CarouselFontStyle::standard;
    StaggeredExportSelectionMode staggeredExportSelectionMode = StaggeredExportSelectionMode::excludeSelected;
    std::set<SliderGroup> staggeredExportSelections = {SliderGroup::colorGrade};
    double promoRevealHold = 0.8;
    double promoSweepDuration = 0.7;
    double promoGradedHold = 2.5;
    double promoPhaseRamp = 0.5;
    double promoLookInterval = 1.6;
    double promoLookTransition = 0.35;
    bool promoEndBeforeAfter = true;
    bool promoWipeUsesPhases = false;
    double promoWipeHold = 0.6;
    double promoWipeStepHold = 0.3;
    double promoGridHold = 2.0;
    double promoGridStagger = 0.2;
    CarouselOutputMode carouselOutput = CarouselOutputMode::photo;
    CarouselAspect carouselAspect = CarouselAspect::fourFive;
    CarouselLayoutStyle carouselLayout = CarouselLayoutStyle::overlay;
    CarouselFontStyle carouselFontStyle = CarouselFontStyle::standard;
    CarouselBadge carouselBadge = CarouselBadge::editedOnIPhone;
    CarouselSlideDetail carouselDetail = CarouselSlideDetail::tools;
    CarouselReadoutStyle carouselReadout = CarouselReadoutStyle::drawn;
    double carouselMediaFraction = 0.65;
    bool carouselCentersText = true;
    bool carouselShowsIndex = true;
    std::string carouselBackgroundHex = std::string(kDefaultCarouselBackgroundHex);
    int carouselMaxSlides = 10;
    double carouselSlideDuration = 4.0;
    double carouselRampDuration = 1.2;
    bool carouselLoopBack = true;
    std::string carouselSubtitle = "Every setting, step by step.";
    std::string carouselOutroText = "Save this for your next edit.";
    std::string carouselHandle;
};

} // namespace velisto
