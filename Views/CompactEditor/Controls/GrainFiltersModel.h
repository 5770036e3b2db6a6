#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "Views/CompactEditor/Controls/GrainChooser.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of GrainFiltersView: the cards on offer (by raw value, with
// titles and the textures' own pictures, overlayTextureImage()), the edited GrainOverlayFilter (setFilter /
// filter; `selection` after every change) and the strip's scroll requests.
class GrainFiltersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(QString selected READ selected NOTIFY filterChanged)
    Q_PROPERTY(double intensity READ intensity NOTIFY filterChanged)

public:
    explicit GrainFiltersModel(QObject* parent = nullptr);

    const GrainOverlayFilter& filter() const { return m_filter; }
    void setFilter(const GrainOverlayFilter& filter);

    QStringList cards() const;
    QString selected() const;
    double intensity() const { return m_filter.intensity; }

    Q_INVOKABLE QString title(const QString& card) const;
    // Null when the texture's picture is missing.
    Q_INVOKABLE velisto::EngineImageHandle image(const QString& card) const;
    Q_INVOKABLE void tapCard(const QString& card);
    Q_INVOKABLE void setIntensity(double intensity);
    // The strip showed; may ask for a first, unanimated scroll.
    Q_INVOKABLE void appeared();

signals:
    void cardsChanged();
    void filterChanged();
    void selection();
    void scrollRequested(const QString& card, bool animated);

private:
    void update(const GrainOverlayFilter& next);
    std::vector<GrainOverlayFiltersOptions> m_options;
    GrainOverlayFilter m_filter;
    GrainStripScroll m_scroll;
};

} // namespace velisto
