#pragma once

#include "CoreFolder/Editor/CompactBottomBar.h"
#include "GradingTools/Values/SliderGroup.h"
#include "TuCommon/Signal.h"
#include "TuCommon/ViewGeometry.h"
#include "Views/CompactEditor/Controls/BottomButtonTypes.h"
#include "Views/CompactEditor/Controls/TransitionRunner.h"

#include <optional>
#include <string>
#include <vector>

namespace velisto {

// The state of the editor's bottom tool bar: the selected tab, the open
// slider panel, which of the bar's three layers show (base row, panel list,
// panel content), the heights its views measure, and the staged transitions
// between those layers. It holds no filter values.
//
// Held by its screen in a std::shared_ptr; the editor's view model refers
// to it weakly as its CompactBottomBar. Main thread only. Every setter
// stores an equal value silently and announces any other write once on
// `changed`, with the property's name.
class ButtonsBottomViewModel : public CompactBottomBar {
public:
    // Where a transition leads.
    enum class BottomPanelTarget { collapsed, filtersGroups, filtersContent, presets, masks };

    static constexpr double colorGradeRadius = 130;
    static constexpr double defaultContentPanelHeight = 400;
    static constexpr double otherTabBaseHeight = 52;
    static constexpr std::chrono::milliseconds stepDelay{100};

    Signal<const char*> changed;

    // Stored state (see the setters' rule above).
    std::optional<FirstButtonType> selectedFirstButton() const { return m_selectedFirstButton; }
    std::optional<FirstButtonType> visiblePrimary() const { return m_visiblePrimary; }
    std::optional<SliderGroup> selectedSliderGroup() const { return m_selectedSliderGroup; }
    bool filmPanelEnabled() const { return m_filmPanelEnabled; }
    std::optional<SliderGroup> savedMainSelection() const { return m_savedMainSelection; }
    std::optional<SliderGroup> savedFilmSelection() const { return m_savedFilmSelection; }
    bool showFilterGroups() const { return m_showFilterGroups; }
    bool showContent() const { return m_showContent; }
    bool showExpandedBase() const { return m_showExpandedBase; }
    ViewSize contentSize() const { return m_contentSize; }
    std::optional<std::string> scrollToId() const { return m_scrollToId; }
    double overlayContentHeight() const { return m_overlayContentHeight; }
    double panelTopY() const { return m_panelTopY; }
    double mainSectionHeight() const { return m_mainSectionHeight; }

    void setSelectedFirstButton(std::optional<FirstButtonType> value);
    void setVisiblePrimary(std::optional<FirstButtonType> value);
    void setSelectedSliderGroup(std::optional<SliderGroup> value);
    void setFilmPanelEnabled(bool value);
    void setSavedMainSelection(std::optional<SliderGroup> value);
    void setSavedFilmSelection(std::optional<SliderGroup> value);
    void setShowFilterGroups(bool value);
    void setShowContent(bool value);
    void setShowExpandedBase(bool value);
    void setContentSize(ViewSize value);
    void setScrollToId(std::optional<std::string> value);
    void setOverlayContentHeight(double value);
    void setPanelTopY(double value);
    void setMainSectionHeight(double value);

    // Switches the main tab (Filters and Film remember and restore their own
    // last panel) and opens its layers.
    void selectFirstButton(FirstButtonType tab);
    // The Presets and Masks buttons: selects the tab without remembering
    // anything and opens its base row.
    void showTab(FirstButtonType tab);
    // A tap on a tab button: Filters and Film open their tab or, when it is
    // the selected one, collapse the bar; Presets and Masks the same through
    // showTab. Export LUT opens no layer (its button runs its own command).
    void tabButtonTapped(FirstButtonType tab);
    // A tap on a panel in the list that is not the open one.
    void selectSliderGroup(SliderGroup group);
    // Opens a panel at once, under the Filters tab, whatever tab lists it.
    void openSliderGroup(SliderGroup group) override;
    // The staged collapse of the whole bar.
    void closePanel() override;
    void selectPanel(const std::string& panelID, std::function<void()> done) override;
    void showMasksTab() override { showTab(FirstButtonType::masks); }
    void showFiltersTab() override { selectFirstButton(FirstButtonType::filters); }

    // Cancels the running transition (it applies its remaining steps at
    // once) and runs the steps of `target`.
    void runTransition(BottomPanelTarget target, TransitionStyle style, std::function<void()> done = {});
    void cancelTransition() { m_transition.cancel(); }
    bool isTransitionRunning() const { return m_transition.isRunning(); }

    bool isSliderGroupOpen() const;
    // The fixed height of the open panel; none: sized by its content.
    std::optional<double> contentPanelHeight() const;
    // What the open layers add below the tab row; may be negative (its user
    // clamps it).
    double bottomChromeHeight() const;
    std::vector<SliderGroup> visibleSliderGroups() const;

private:
    template <class T>
    void store(T& field, T value, const char* name);
    void rememberOpenPanel();

    std::optional<FirstButtonType> m_selectedFirstButton;
    std::optional<FirstButtonType> m_visiblePrimary;
    std::optional<SliderGroup> m_selectedSliderGroup;
    bool m_filmPanelEnabled = true;
    std::optional<SliderGroup> m_savedMainSelection;
    std::optional<SliderGroup> m_savedFilmSelection;
    bool m_showFilterGroups = false;
    bool m_showContent = false;
    bool m_showExpandedBase = false;
    ViewSize m_contentSize;
    std::optional<std::string> m_scrollToId;
    double m_overlayContentHeight = 0;
    double m_panelTopY = 0;
    double m_mainSectionHeight = 0;
    TransitionRunner m_transition;
};

// The fixed height of a panel, by the open panel (none: the content's).
std::optional<double> contentPanelHeight(std::optional<SliderGroup> group);

} // namespace velisto
