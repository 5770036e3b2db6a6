/*
 * Holds the bar's state and moves it between layouts in timed steps. Writes to the fields go
 * through store, which announces real changes, so listeners see each step of a transition as
 * ordinary property changes. The tap and open methods first settle which tab and panel are
 * selected; most then call runTransition, which turns a target into steps for the transition
 * runner. That order matters, because the steps read the selection when they run. The derived
 * values at the end are computed from the fields on each call.
 */
#include "Views/CompactEditor/Controls/ButtonsBottomViewModel.h"

#include "GradingTools/Values/RawValueTable.h"

namespace velisto {

namespace {

bool isPanelTab(std::optional<FirstButtonType> tab) {
    return tab == FirstButtonType::filters || tab == FirstButtonType::film;
}

std::string rawId(SliderGroup group) {
    return std::string(rawValue(group));
}

} // namespace

// The field is written before the announcement, so a listener that reads the model back gets the
// new value. The equality test also ends loops in which a view writes back the value it was just
// told. The name must match a row of kStoredSignals in ButtonsBottomModel.cpp.
template <class T>
void ButtonsBottomViewModel::store(T& field, T value, const char* name) {
    if (field == value)
        return;
    field = std::move(value);
    changed.send(name);
}

void ButtonsBottomViewModel::setSelectedFirstButton(std::optional<FirstButtonType> v) {
    store(m_selectedFirstButton, v, "selectedFirstButton");
}
void ButtonsBottomViewModel::setVisiblePrimary(std::optional<FirstButtonType> v) {
    store(m_visiblePrimary, v, "visiblePrimary");
}
void ButtonsBottomViewModel::setSelectedSliderGroup(std::optional<SliderGroup> v) {
    store(m_selectedSliderGroup, v, "selectedSliderGroup");
}
void ButtonsBottomViewModel::setFilmPanelEnabled(bool v) {
    store(m_filmPanelEnabled, v, "filmPanelEnabled");
}
void ButtonsBottomViewModel::setSavedMainSelection(std::optional<SliderGroup> v) {
    store(m_savedMainSelection, v, "savedMainSelection");
}
void ButtonsBottomViewModel::setSavedFilmSelection(std::optional<SliderGroup> v) {
    store(m_savedFilmSelection, v, "savedFilmSelection");
}
void ButtonsBottomViewModel::setShowFilterGroups(bool v) {
    store(m_showFilterGroups, v, "showFilterGroups");
}
void ButtonsBottomViewModel::setShowContent(bool v) {
    store(m_showContent, v, "showContent");
}
void ButtonsBottomViewModel::setShowExpandedBase(bool v) {
    store(m_showExpandedBase, v, "showExpandedBase");
}
void ButtonsBottomViewModel::setContentSize(ViewSize v) {
    store(m_contentSize, v, "contentSize");
}
void ButtonsBottomViewModel::setScrollToId(std::optional<std::string> v) {
    store(m_scrollToId, std::move(v), "scrollToId");
}
void ButtonsBottomViewModel::setOverlayContentHeight(double v) {
    store(m_overlayContentHeight, v, "overlayContentHeight");
}
void ButtonsBottomViewModel::setPanelTopY(double v) {
    store(m_panelTopY, v, "panelTopY");
}
void ButtonsBottomViewModel::setMainSectionHeight(double v) {
    store(m_mainSectionHeight, v, "mainSectionHeight");
}

// Saves under the tab that is still selected, so it has to run before the tab changes. Having no
// open panel is saved too, and the tab then comes back as a plain list. Other tabs save nothing.
void ButtonsBottomViewModel::rememberOpenPanel() {
    if (m_selectedFirstButton == FirstButtonType::film)
        setSavedFilmSelection(m_selectedSliderGroup);
    else if (m_selectedFirstButton == FirstButtonType::filters)
        setSavedMainSelection(m_selectedSliderGroup);
}

// Example: with hsv open under Filters, choosing Film saves hsv and, if Film has no saved panel,
// shows its list in stages. Choosing Filters again restores hsv and shows its content with the
// immediate style.
void ButtonsBottomViewModel::selectFirstButton(FirstButtonType tab) {
    // Comes before the cancel: finishing a collapse clears the selected tab, and the open panel
    // could then no longer be matched to a tab and saved.
    rememberOpenPanel();
    // Settle a running collapse before the new tab is chosen, so its
    // clearing of the tab cannot land after the choice.
    m_transition.cancel();
    setSelectedFirstButton(tab);
    if (tab == FirstButtonType::filters)
        setSelectedSliderGroup(m_savedMainSelection);
    else if (tab == FirstButtonType::film)
        setSelectedSliderGroup(m_savedFilmSelection);
    else
        setSelectedSliderGroup(std::nullopt);
    if (m_selectedSliderGroup)
        runTransition(BottomPanelTarget::filtersContent, TransitionStyle::immediate);
    else
        runTransition(BottomPanelTarget::filtersGroups, TransitionStyle::staggered);
}

// The panel selection is left as it is. For a tab other than Presets and Masks just the selection
// is stored, and no transition starts.
void ButtonsBottomViewModel::showTab(FirstButtonType tab) {
    setSelectedFirstButton(tab);
    if (tab == FirstButtonType::presets)
        runTransition(BottomPanelTarget::presets, TransitionStyle::staggered);
    else if (tab == FirstButtonType::masks)
        runTransition(BottomPanelTarget::masks, TransitionStyle::staggered);
}

void ButtonsBottomViewModel::tabButtonTapped(FirstButtonType tab) {
    switch (tab) {
    case FirstButtonType::filters:
    case FirstButtonType::film:
        if (m_selectedFirstButton == tab)
            closePanel();
        else
            selectFirstButton(tab);
        break;
    case FirstButtonType::presets:
    case FirstButtonType::masks:
        if (m_selectedFirstButton == tab)
            closePanel();
        else
            showTab(tab);
        break;
    case FirstButtonType::exportLUT:
        break;
    }
}

// The group is set first because the filtersContent target has no steps without one.
void ButtonsBottomViewModel::selectSliderGroup(SliderGroup group) {
    setSelectedSliderGroup(group);
    runTransition(BottomPanelTarget::filtersContent, TransitionStyle::immediate);
}

// Writes the end state directly, with no steps. The cancel comes first so that a collapse in
// progress cannot hide these layers afterwards.
void ButtonsBottomViewModel::openSliderGroup(SliderGroup group) {
    m_transition.cancel();
    setSelectedFirstButton(FirstButtonType::filters);
    setVisiblePrimary(FirstButtonType::filters);
    setSelectedSliderGroup(group);
    setShowExpandedBase(true);
    setShowFilterGroups(true);
    setShowContent(true);
    setScrollToId(rawId(group));
}

// The collapse does not clear m_selectedSliderGroup; it hides the layers and then drops the tab,
// which is enough for isSliderGroupOpen() to turn false.
void ButtonsBottomViewModel::closePanel() {
    rememberOpenPanel();
    runTransition(BottomPanelTarget::collapsed, TransitionStyle::staggered);
}

void ButtonsBottomViewModel::selectPanel(const std::string& panelID, std::function<void()> done) {
    const std::optional<SliderGroup> group = fromRawValue<SliderGroup>(panelID);
    // An unknown id changes nothing but still reports completion, so a caller waiting for done is
    // not left hanging.
    if (!group) {
        if (done)
            done();
        return;
    }
    // A panel opens under Film if that tab is selected; from Presets, Masks or no tab it goes to
    // Filters.
    if (!isPanelTab(m_selectedFirstButton))
        setSelectedFirstButton(FirstButtonType::filters);
    setSelectedSliderGroup(*group);
    runTransition(BottomPanelTarget::filtersContent, TransitionStyle::staggered, std::move(done));
}

// Builds the steps for the target, plus an optional closing action, and hands them to the runner.
// The steps capture this and read the members when they run, so a selection changed in between is
// the one they use.
void ButtonsBottomViewModel::runTransition(BottomPanelTarget target, TransitionStyle style,
                                           std::function<void()> done) {
    // Done before the switch so that the checks below, such as m_showExpandedBase and startTab,
    // see the settled state and not one halfway through the previous transition.
    m_transition.cancel();
    std::vector<TransitionStep> steps;
    std::function<void()> after;
    switch (target) {
    case BottomPanelTarget::collapsed: {
        const std::optional<FirstButtonType> startTab = m_selectedFirstButton;
        // Layers are hidden from the inside out: the content, then the panel list, then the base
        // row together with the visible tab.
        steps = {{stepDelay, [this] { setShowContent(false); }},
                 {stepDelay, [this] { setShowFilterGroups(false); }},
                 {stepDelay, [this] {
                      setShowExpandedBase(false);
                      setVisiblePrimary(std::nullopt);
                  }}};
        // A tab chosen while the collapse ran is the user's newer intent.
        after = [this, startTab] {
            // If Film was collapsing and Masks has been chosen meanwhile, the tabs differ and
            // Masks stays selected.
            if (m_selectedFirstButton == startTab)
                setSelectedFirstButton(std::nullopt);
        };
        break;
    }
    case BottomPanelTarget::filtersGroups:
        steps = {{{}, [this] { setVisiblePrimary(m_selectedFirstButton); }},
                 {stepDelay, [this] { setShowExpandedBase(true); }},
                 {stepDelay, [this] {
                      setShowFilterGroups(true);
                      setShowContent(false);
                  }}};
        // Scrolls once the steps have shown the list, and leaves the old scroll id alone when no
        // panel is selected.
        after = [this] {
            if (m_selectedSliderGroup)
                setScrollToId(rawId(*m_selectedSliderGroup));
        };
        break;
    case BottomPanelTarget::filtersContent:
        // With no group the step list stays empty, but the runner is still started below, so done
        // is still handed over.
        if (!m_selectedSliderGroup)
            break;
        setScrollToId(rawId(*m_selectedSliderGroup));
        steps.push_back({{}, [this] { setVisiblePrimary(m_selectedFirstButton); }});
        // A delayed step is added just for a layer that is hidden. When the base row and list
        // already show, the two steps left have no delay, so switching panels does not wait.
        if (!m_showExpandedBase)
            steps.push_back({stepDelay, [this] { setShowExpandedBase(true); }});
        if (!m_showFilterGroups)
            steps.push_back({stepDelay, [this] { setShowFilterGroups(true); }});
        steps.push_back({{}, [this] { setShowContent(true); }});
        break;
    case BottomPanelTarget::presets:
    case BottomPanelTarget::masks: {
        const FirstButtonType tab =
            target == BottomPanelTarget::presets ? FirstButtonType::presets : FirstButtonType::masks;
        // Repeats the choice showTab has made, because the cancel above may have finished a
        // collapse of this same tab and cleared it.
        setSelectedFirstButton(tab);
        // The first step removes the filter layers and shows the base row at once; the visible tab
        // follows after stepDelay.
        steps = {{{},
                  [this] {
                      setShowContent(false);
                      setShowFilterGroups(false);
                      setShowExpandedBase(true);
                  }},
                 {stepDelay, [this, tab] { setVisiblePrimary(tab); }}};
        break;
    }
    }
    // The closing action runs before done, so the caller's callback finds the final tab and scroll
    // id.
    m_transition.start(std::move(steps), style, [after = std::move(after), done = std::move(done)] {
        if (after)
            after();
        if (done)
            done();
    });
}

// All three conditions are needed, since the selected group outlives a collapse and a move to
// Presets or Masks through showTab.
bool ButtonsBottomViewModel::isSliderGroupOpen() const {
    return isPanelTab(m_selectedFirstButton) && m_showFilterGroups && m_selectedSliderGroup.has_value();
}

// An empty result means "sized by its content", which differs from having no group: no group gives
// 400, hsv gives an empty result, and blanking gives 320.
std::optional<double> contentPanelHeight(std::optional<SliderGroup> group) {
    if (!group)
        return ButtonsBottomViewModel::defaultContentPanelHeight;
    switch (*group) {
    case SliderGroup::colorSpaceTransform:
    case SliderGroup::colorGrade:
    case SliderGroup::hsv:
    case SliderGroup::primariesWheels:
    case SliderGroup::luts:
    case SliderGroup::toneCurves:
    case SliderGroup::resolveCurves:
    case SliderGroup::tetra:
        return std::nullopt;
    case SliderGroup::colorSeparation:
        return 250;
    case SliderGroup::colorSlice:
    case SliderGroup::blanking:
        return 320;
    case SliderGroup::rgbMixer:
        return 340;
    // A group not named above, including one added to the enum later, gets 225.
    default:
        return 225;
    }
}

std::optional<double> ButtonsBottomViewModel::contentPanelHeight() const {
    // The qualifier is required: the member of the same name hides the free function, and an
    // unqualified call would not find it.
    return velisto::contentPanelHeight(m_selectedSliderGroup);
}

// Example: an overlay of 500 with a measured content height of 420 adds 80, and a main section of
// 60 makes 140. The result goes negative when the measured content is taller than the overlay and
// the base row does not make up for it.
double ButtonsBottomViewModel::bottomChromeHeight() const {
    const double content = m_showContent ? m_overlayContentHeight - m_contentSize.height : 0;
    double base = 0;
    if (m_showExpandedBase)
        base = isPanelTab(m_selectedFirstButton) ? m_mainSectionHeight : otherTabBaseHeight;
    return content + base;
}

// The Film tab is tested first, so it lists its own groups whatever m_filmPanelEnabled says. For
// other tabs, or none, that flag chooses between the Filters groups and the combined list.
std::vector<SliderGroup> ButtonsBottomViewModel::visibleSliderGroups() const {
    if (m_selectedFirstButton == FirstButtonType::film) {
        const auto film = filmTabGroups();
        return {film.begin(), film.end()};
    }
    if (m_filmPanelEnabled) {
        const auto filters = filtersTabGroups();
        return {filters.begin(), filters.end()};
    }
    return combinedTabGroups();
}

} // namespace velisto
