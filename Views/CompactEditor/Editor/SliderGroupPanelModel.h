#pragma once

#include "GradingTools/Store/ControlUpdates.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velisto {

class ButtonsBottomController;
class GroupedFilterSliderViewModel;

// The slider panel of the bottom tool bar (SliderGroupPanel.qml): the
// controls of the open slider group in a scrolling group view, drawn
// behind the bar and rising above it.
//
// The group view is made for the open group and replaced, not updated,
// when another group opens; it goes when no group is selected. Its header
// actions become store changes, edit reports, the saved open groups and
// telemetry (handleHeaderAction). The process-wide scroll requests for
// filters and sliders scroll the panel after a short delay; a newer request
// replaces a pending one, which then scrolls at once.
//
// Part of its bar, which owns it and outlives it. Main thread only.
class SliderGroupPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of its bar")
    // The group view's model, or null while no group is selected.
    Q_PROPERTY(QObject* groupView READ groupView NOTIFY groupViewChanged)
    Q_PROPERTY(QString groupId READ groupId NOTIFY groupViewChanged)
    // The view of the group that closed last: the panel shows it while the
    // body leaves. It goes when another group opens.
    Q_PROPERTY(QObject* leavingGroupView READ leavingGroupView NOTIFY groupViewChanged)
    // A group is selected and the model shows the content.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // Points, or undefined for no limit.
    Q_PROPERTY(QVariant maxHeight READ maxHeight NOTIFY maxHeightChanged)
    Q_PROPERTY(double minHeight READ minHeight CONSTANT)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity NOTIFY environmentChanged)
    // The environment the group view is shown in.
    Q_PROPERTY(bool colorGradeAllowsMultipleOpen READ colorGradeAllowsMultipleOpen CONSTANT)
    Q_PROPERTY(double colorGradeRadius READ colorGradeRadius CONSTANT)
    Q_PROPERTY(bool colorGradeUsesCompactStyle READ colorGradeUsesCompactStyle CONSTANT)
    Q_PROPERTY(bool showsOverflowMenu READ showsOverflowMenu CONSTANT)
    Q_PROPERTY(bool sliderFocusModeActive READ sliderFocusModeActive NOTIFY environmentChanged)
    Q_PROPERTY(QString focusedSliderConfigId READ focusedSliderConfigId NOTIFY environmentChanged)

public:
    explicit SliderGroupPanelModel(ButtonsBottomController& bar);
    ~SliderGroupPanelModel() override;

    QObject* groupView() const;
    GroupedFilterSliderViewModel* group() const { return m_group; }
    QObject* leavingGroupView() const;
    QString groupId() const;
    bool shown() const;
    QVariant maxHeight() const;
    double minHeight() const;
    double backgroundOpacity() const;
    bool colorGradeAllowsMultipleOpen() const;
    double colorGradeRadius() const;
    bool colorGradeUsesCompactStyle() const;
    bool showsOverflowMenu() const;
    bool sliderFocusModeActive() const;
    QString focusedSliderConfigId() const;

    // What a header action of the group view does for `group`.
    void handleHeaderAction(const HeaderGroupAction& action, SliderGroup group);
    // Scrolls to `id` after the delay, replacing (and at once running) a
    // pending request.
    void scheduleScroll(const std::string& id, const QString& anchor);
    bool hasPendingScroll() const { return m_scrollToTask.has_value(); }

    // The bar's calls when what the panel shows changed.
    void barModelChanged();
    void storeChanged();
    void barEnvironmentChanged();

signals:
    void groupViewChanged();
    void shownChanged();
    void maxHeightChanged();
    void environmentChanged();
    // Scroll the group view to the item named `id` ("center" anchor),
    // animated linearly over `durationMs`.
    void scrollRequested(const QString& id, const QString& anchor, int durationMs);

private:
    struct ScrollRequest {
        std::string id;
        QString anchor;
        // Tells a delayed run whether it is still the pending request.
        std::uint64_t generation = 0;
    };
    void syncGroup();
    void scrollNow(const ScrollRequest& request);

    ButtonsBottomController& m_bar;
    GroupedFilterSliderViewModel* m_group = nullptr;
    GroupedFilterSliderViewModel* m_leavingGroup = nullptr;
    bool m_announcedShown = false;
    QVariant m_announcedMaxHeight;
    std::optional<ScrollRequest> m_scrollToTask;
    std::uint64_t m_scrollGeneration = 0;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
