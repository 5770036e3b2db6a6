#pragma once

#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/FilterSliders/ColorSpaceTransformMenuColumnModel.h"
#include "Views/FilterSliders/ColorSpaceTransformPanel.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velisto {

// The colour space transform panel of one `colorSpaceTransform` record: the
// tone-mapping switch, the Timeline / Input / Output sections with their
// colour-space and gamma columns, the match switch of input and output, the
// presets menu (cameras, then working spaces) and the summaries of the two
// sections not shown.
//
// The shown section and the values the match switches put back are view
// state: they live as long as the panel and are never saved. The record is
// read from the context's binding at every use; the columns (one pair per
// section, made once) read and write it through the panel. Changing the
// section edits nothing. Main thread only.
class ColorSpaceTransformFilterSliderModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY tabChanged)
    Q_PROPERTY(QStringList sectionLabels READ sectionLabels CONSTANT)
    Q_PROPERTY(bool toneMapping READ toneMapping NOTIFY valueChanged)
    // Input or output following the timeline (always false on the timeline).
    Q_PROPERTY(bool isMatched READ isMatched NOTIFY valueChanged)
    Q_PROPERTY(bool showsMatchSwitch READ showsMatchSwitch NOTIFY tabChanged)
    // The shown section's colour-space and gamma columns.
    Q_PROPERTY(QObject* colorSpaceColumn READ colorSpaceColumn NOTIFY tabChanged)
    Q_PROPERTY(QObject* gammaColumn READ gammaColumn NOTIFY tabChanged)
    // {label, text} of each section not shown, in section order.
    Q_PROPERTY(QVariantList summaries READ summaries NOTIFY valueChanged)
    // Entries in menuContentList form; the two headings choose nothing.
    Q_PROPERTY(QVariantList presetsMenu READ presetsMenu CONSTANT)

public:
    explicit ColorSpaceTransformFilterSliderModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    int selectedTab() const { return static_cast<int>(m_tab); }
    ColorSpaceTransformSection section() const { return m_tab; }
    QStringList sectionLabels() const;
    bool toneMapping() const { return m_shown.isToneMappingEnabled(); }
    bool isMatched() const { return isSectionMatched(m_shown, m_tab); }
    bool showsMatchSwitch() const { return m_tab != ColorSpaceTransformSection::timeline; }
    ColorSpaceTransformMenuColumnModel* colorSpaceColumn() const;
    ColorSpaceTransformMenuColumnModel* gammaColumn() const;
    ColorSpaceTransformMenuColumnModel* column(ColorSpaceTransformSection section, bool gamma) const;
    QVariantList summaries() const;
    QVariantList presetsMenu() const;
    const ColorSpaceTransformMatchTimelineRestore& matchTimelineRestore() const { return m_restore; }

    Q_INVOKABLE void selectTab(int section);
    Q_INVOKABLE void setToneMapping(bool enabled);
    Q_INVOKABLE void setMatched(bool matched);
    // A camera preset's or a working-space preset's id from the menu.
    Q_INVOKABLE void choosePreset(const QString& id);

signals:
    void tabChanged();
    void valueChanged();

private:
    // The binding and reporter at the time of the call (a write may rebuild
    // the group, which hands the panel new ones).
    Binding<ColorSpaceTransformValue> value() const { return m_value; }
    std::function<void(bool)> reporter();

    Binding<ColorSpaceTransformValue> m_value = Binding<ColorSpaceTransformValue>::readOnly({});
    std::function<void(bool)> m_onEdit;
    ColorSpaceTransformSection m_tab = ColorSpaceTransformSection::timeline;
    ColorSpaceTransformMatchTimelineRestore m_restore;
    ColorSpaceTransformValue m_shown;
    // Per section: colour space, gamma.
    std::array<std::array<ColorSpaceTransformMenuColumnModel*, 2>, 3> m_columns{};
};

} // namespace velisto
