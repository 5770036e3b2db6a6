#pragma once

#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QColor>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velisto {

// The HSL panel: the hue histogram strip and the band buttons pick a band
// (view state only: nothing is written, nothing reported); three rows edit
// that band's hue shift, saturation and luminance.
//
// The rows keep no copies of the band: every read takes the bound band's
// value (slider units through the catalogue rows' filterValue() and
// sliderValue()), so a change from outside (undo, a preset) shows at once
// and a later write carries fresh values. A band the value has no entry for
// shows the catalogue defaults and writes nothing. Each change is written at
// once, so the finished report follows the last write. Main thread only.
class HSLPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
    Q_PROPERTY(int bandCount READ bandCount NOTIFY bandsChanged)
    Q_PROPERTY(QVariantList bandColors READ bandColors NOTIFY bandsChanged)
    Q_PROPERTY(QList<qreal> histogram READ histogram NOTIFY histogramChanged)
    Q_PROPERTY(QObject* hueRow READ hueRow CONSTANT)
    Q_PROPERTY(QObject* saturationRow READ saturationRow CONSTANT)
    Q_PROPERTY(QObject* luminanceRow READ luminanceRow CONSTANT)
    Q_PROPERTY(double pickerOpacity READ pickerOpacity NOTIFY environmentChanged)

public:
    explicit HSLPanelModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;
    void reloadHistogram() override;

    int current() const { return m_current; }
    QString currentName() const;
    int bandCount() const { return m_bandCount; }
    QVariantList bandColors() const;
    QList<qreal> histogram() const { return m_histogram; }
    AdjustControlItemModel* row(int component) const { return m_rows[static_cast<std::size_t>(component)]; }
    QObject* hueRow() const { return m_rows[0]; }
    QObject* saturationRow() const { return m_rows[1]; }
    QObject* luminanceRow() const { return m_rows[2]; }
    double pickerOpacity() const;

    // Any band 0..7 (the strip can pick all eight).
    Q_INVOKABLE void selectBand(int band);
    Q_INVOKABLE void incrementBand();
    Q_INVOKABLE void decrementBand();

    // The track colours: the hue row's thirteen around the band's centre,
    // and the saturation and luminance rows' at the band's shifted hue.
    static QList<QColor> hueBandColors(int band);
    static QList<QColor> saturationTrack(int band, double hueSliderValue);
    static QList<QColor> luminanceTrack(int band, double hueSliderValue);

signals:
    void currentChanged();
    void bandsChanged();
    void histogramChanged();
    void environmentChanged();

private:
    SliderConfig shown(int component) const;
    void write(int component, const SliderConfig& written);
    void configureRows();
    void updateTrackColors();

    FilterPanelContext m_context;
    int m_current = 0;
    int m_bandCount = 0;
    QList<qreal> m_histogram;
    // The catalogue rows, made once: their ids stay, only values change.
    std::array<SliderConfig, 3> m_configs;
    std::array<AdjustControlItemModel*, 3> m_rows{};
    std::array<QList<QColor>, 3> m_colors;
};

} // namespace velisto
