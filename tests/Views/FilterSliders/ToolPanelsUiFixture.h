#pragma once

#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "Views/FilterSliders/FilterSliderPanels.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <cmath>

namespace velisto::test {

// Every tool panel inside its group in the editor's long filter list over a
// real store, with the panels registered as the editor hosts register them.
class ToolPanelsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        AppSettings::technicolorLinksChannels().setValue(false);
        registerFilterControlsPanels(registry);
        registerToolPanels(registry);
        registerFilterSliderPanels(registry, nullptr);
        for (int i = 0; i < 180; ++i) // a picture with reds, greens and blues
            histogram.colorShiftSourceBins.push_back(
                static_cast<float>(0.2 + std::pow(std::sin(i * 3.14159 / 60), 2)));
        LongFilterListViewModel::Dependencies dependencies;
        dependencies.registry = &registry;
        // The histogram's owner: read live, and announcing each new count.
        dependencies.hueHistogram = Binding<HistogramState>{[this] { return histogram; }, [](const HistogramState&) {}};
        dependencies.observeHistogram = [this](std::function<void()> changed) {
            return histogramCounted.connect([changed = std::move(changed)] { changed(); });
        };
        dependencies.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update); };
        list = std::make_unique<LongFilterListViewModel>(FilterGroupStateService(defaults), dependencies);
        list->setStore(store);
        ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.FilterControls
Rectangle {
    required property var listModel
    color: "#15171a"
    LongFilterListView { anchors.fill: parent; anchors.margins: 8; listModel: parent.listModel }
}
)",
                         {{"listModel", QVariant::fromValue(static_cast<QObject*>(list.get()))}}));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        list.reset();
    }

    // Scrolls every flickable around `item` so that it shows, then lets it settle.
    QQuickItem* reveal(const QString& name, double margin = 8) {
        QQuickItem* item = findItem(name);
        if (!item)
            return nullptr;
        for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            auto* content = up->property("contentItem").value<QQuickItem*>();
            const QPointF at = item->mapToItem(content, QPointF(0, 0));
            const double maxX = std::max(0.0, up->property("contentWidth").toDouble() - up->width());
            const double maxY = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
            if (up->property("flickableDirection").toInt() == 1 /* horizontal */ ||
                up->inherits("QQuickListView"))
                up->setProperty("contentX", std::clamp(at.x() - margin, 0.0, maxX));
            else
                up->setProperty("contentY", std::clamp(at.y() - margin, 0.0, maxY));
        }
        waitForFrame();
        return item;
    }
    FilterSliderConfig record(EditorFilterTypes type) const { return store->config(type); }

    FilterPanelRegistry registry;
    HistogramState histogram;
    Signal<> histogramCounted;
    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::vector<SliderConfigUpdate> edits;
    std::unique_ptr<LongFilterListViewModel> list;
};

} // namespace velisto::test
