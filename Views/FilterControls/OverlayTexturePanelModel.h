#pragma once

#include "GradingTools/Values/OptionEnums.h"
#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// The texture panel: a strip of overlay textures, at most one chosen, and
// while one is chosen its intensity row. A tap on a tile chooses it, a tap
// on the chosen one clears the choice: one write, then onEdit(false).
// Thumbnails are the bundle's texture files, decoded scaled on the image
// loader's own threads and cached by it; a texture without artwork shows an
// empty tile. Main thread only.
class OverlayTexturePanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")
    // [{id, title, thumbnail (a file URL or empty), selected}] in offer order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(bool showsIntensity READ showsIntensity NOTIFY selectionChanged)
    Q_PROPERTY(QObject* intensityRow READ intensityRow CONSTANT)

public:
    explicit OverlayTexturePanelModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    QVariantList tiles() const;
    QString selectedId() const;
    bool showsIntensity() const { return m_selected.has_value(); }
    AdjustControlItemModel* intensityRow() const { return m_intensity; }

    Q_INVOKABLE void toggleTexture(const QString& id);

signals:
    void selectionChanged();

private:
    FilterPanelContext m_context;
    std::vector<GrainOverlayFiltersOptions> m_options;
    std::optional<GrainOverlayFiltersOptions> m_selected;
    AdjustControlItemModel* m_intensity;
};

} // namespace velisto
