#pragma once

// The compact editor's histogram chip: a small floating live histogram or
// scope that is also a pull-down menu (show or hide, and one row per mode
// with a checkmark on the current one). It keeps no state: the mode, the
// visibility flag and the data are the owner's; the chip reports a new mode
// and asks for data through its actions, and logs the menu's events.
//
// Show: the flag turns on, "edit_menu_show" is logged, the histograms are
// reloaded and, for a video, refreshed from the current frame. Hide only
// turns the flag off. A new mode logs "edit_menu_<raw value>", is reported,
// and reloads the same way (the chip may stay collapsed); choosing the
// current mode does nothing. The checkmark follows the mode handed in, not
// the row last tapped.
//
// Threads: main thread; the actions run synchronously inside the taps.

#include "CoreFolder/RenderController/EditorState.h"
#include "TuCommon/Binding.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string_view>

namespace velisto {

class TelemetryService;
class VideoControllerViewModel;

struct HistogramChipSizes {
    // Width in every mode but the vectorscope; also the side of the square
    // waveform modes.
    double expandedWidth = 120;
    // Height in the two histogram modes.
    double expandedHeight = 60;
    double vectorscopeSize = 150;
    double collapsedButtonSize = 30;
};

struct HistogramChipFrame {
    double width = 0;
    double height = 0;
    bool operator==(const HistogramChipFrame&) const = default;
};

// The expanded chip's frame (before its padding of 4): 120 x 60 for hue and
// RGB, square 120 for the waveform modes, square 150 for the vectorscope.
HistogramChipFrame histogramChipFrame(HistogramViewMode mode, const HistogramChipSizes& sizes);
// luma, rgbWaveform, parade and vectorscope (drawn from a scope picture).
bool isScopeMode(HistogramViewMode mode);
// The menu row's English title (the localisation key).
std::string_view histogramModeTitle(HistogramViewMode mode);

struct HistogramChipActions {
    // The owner's "histogram shown" flag.
    Binding<bool> isVisible;
    std::function<void(HistogramViewMode)> onModeChange;
    std::function<void()> onHistogramReload;
    std::function<void()> onVideoHistogramRefresh;
};

// The compact editor's actions over its media view model (held weakly): a
// new mode goes into the render controller's histogram state and the
// "compactEditorHistogramMode" setting; a reload recomputes the current
// medium's histograms; a video refresh queues one from the current frame.
HistogramChipActions compactEditorHistogramActions(std::weak_ptr<VideoControllerViewModel> player,
                                                   Binding<bool> isVisible);

class CompactHistogramMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact editor")
    // The mode handed in, as its raw value.
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(bool isVideo READ isVideo WRITE setIsVideo NOTIFY isVideoChanged)
    // Whether the editor's filter panel is open; the chip animates its changes.
    Q_PROPERTY(bool showingFilters READ showingFilters WRITE setShowingFilters NOTIFY showingFiltersChanged)
    Q_PROPERTY(double frameWidth READ frameWidth NOTIFY modeChanged)
    Q_PROPERTY(double frameHeight READ frameHeight NOTIFY modeChanged)
    Q_PROPERTY(bool isScope READ isScope NOTIFY modeChanged)
    Q_PROPERTY(double collapsedButtonSize READ collapsedButtonSize CONSTANT)
    // The menu's rows in order: {mode: raw value, title}.
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)

public:
    CompactHistogramMenuModel(TelemetryService& telemetry, HistogramChipActions actions,
                              HistogramChipSizes sizes = {}, QObject* parent = nullptr);
    ~CompactHistogramMenuModel() override;

    HistogramViewMode mode() const { return m_mode; }
    QString modeName() const;
    // The owner's mode; the chip shows it and marks its row.
    void setMode(HistogramViewMode mode);
    bool isVisible() const;
    // The owner changed the flag itself.
    void visibilityChanged() { emit isVisibleChanged(); }
    bool isVideo() const { return m_isVideo; }
    void setIsVideo(bool video);
    bool showingFilters() const { return m_showingFilters; }
    void setShowingFilters(bool showing);
    double frameWidth() const { return histogramChipFrame(m_mode, m_sizes).width; }
    double frameHeight() const { return histogramChipFrame(m_mode, m_sizes).height; }
    bool isScope() const { return isScopeMode(m_mode); }
    double collapsedButtonSize() const { return m_sizes.collapsedButtonSize; }
    QVariantList modes() const;

    // Follows the editor's histogram mode and medium type while it lives.
    void followEditor(const std::shared_ptr<VideoControllerViewModel>& player);

    Q_INVOKABLE void toggleVisibility();
    // A mode row; an unknown raw value does nothing.
    Q_INVOKABLE void chooseMode(const QString& mode);

signals:
    void modeChanged();
    void isVisibleChanged();
    void isVideoChanged();
    void showingFiltersChanged();

private:
    void requestData();

    TelemetryService& m_telemetry;
    HistogramChipActions m_actions;
    HistogramChipSizes m_sizes;
    HistogramViewMode m_mode = HistogramViewMode::rgb;
    bool m_isVideo = false;
    bool m_showingFilters = false;
    Subscription m_editorChanges;
};

} // namespace velisto
