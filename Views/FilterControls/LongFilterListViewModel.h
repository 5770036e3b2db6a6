#pragma once

#include "CoreFolder/Editor/FilterGroupStateService.h"
#include "TuCommon/Debounce.h"
#include "Views/FilterControls/GroupedFilterSliderViewModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velisto {

// The editor's long list of every filter panel, one group panel per
// SliderGroup in the long list's order. It answers the header actions of
// every panel: switching filters on and off in the store (then reporting the
// record, finished), passing edit reports on, and opening or closing a
// panel, which saves the open panels at once through the group state
// service. Opening a panel scrolls it to the top after 0.1 s; a request of
// the process-wide scroll subjects scrolls to its group, filter or slider.
// Of several delayed requests within 0.1 s only the last scrolls; a request
// naming nothing the list shows does nothing.
//
// The open panels live in the owner's FilterGroupState (a binding); the
// list only reads and writes it. Main thread only.
class LongFilterListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its screen")
    Q_PROPERTY(QList<QObject*> groups READ groups CONSTANT)
    Q_PROPERTY(double bottomPadding READ bottomPadding CONSTANT)

public:
    struct Dependencies {
        // The owner's remembered state; default: a state of the list's own,
        // loaded from the service.
        std::optional<Binding<FilterGroupState>> groupState;
        // The editor's histograms, handed to the panels that show them.
        std::optional<Binding<HistogramState>> hueHistogram;
        // Connects a callback to the histogram owner's changes. The histogram
        // is counted after the panels are made (and again as the picture
        // changes), so the panels that show it read it again on each.
        std::function<Subscription(std::function<void()>)> observeHistogram;
        // Where a finished or ongoing edit is reported.
        std::function<void(const SliderConfigUpdate&)> onEdit;
        // The editor's LUT rendering, for the LUT picker; none leaves its
        // thumbnails ungraded and loads LUTs in Rec. 709.
        std::function<LutRenderConfig()> lutConfig;
        double bottomPadding = 54;
        FilterPanelRegistry* registry = nullptr;
        MainDispatcher* dispatcher = nullptr;
    };

    LongFilterListViewModel(FilterGroupStateService service, Dependencies dependencies,
                            QObject* parent = nullptr);
    ~LongFilterListViewModel() override;

    void setStore(std::shared_ptr<EditorFilters> store);
    const std::shared_ptr<EditorFilters>& store() const { return m_store; }
    FilterGroupState groupState() const;
    QList<QObject*> groups() const;
    GroupedFilterSliderViewModel* group(SliderGroup group) const;
    double bottomPadding() const { return m_dependencies.bottomPadding; }

    // What the group panels' header actions do, for `group`.
    void handleAction(SliderGroup group, const HeaderGroupAction& action);
    // The delayed scroll to a group raw value, filter type or slider key.
    void requestScroll(const std::string& id, const QString& anchor);
    // The owner changed its group state (the compact editor, a restore):
    // the panels follow it.
    void refreshGroupState() { refreshOpenGroups(); }

signals:
    // Scrolls the list to the item whose objectName is `id`, with `anchor`
    // "top", "center" or "" (the least scroll that shows it), animated
    // linearly over `durationMs`.
    void scrollRequested(const QString& id, const QString& anchor, int durationMs);

private:
    struct ScrollRequest {
        std::string id;
        QString anchor;
    };
    bool showsTarget(const std::string& id) const;
    void scrollNow(const std::string& id, const QString& anchor, int durationMs);
    void refreshOpenGroups();

    FilterGroupStateService m_service;
    Dependencies m_dependencies;
    FilterGroupState m_ownState;
    std::shared_ptr<EditorFilters> m_store;
    std::vector<GroupedFilterSliderViewModel*> m_groups;
    Debouncer<ScrollRequest> m_delayedScroll;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
