#pragma once

#include "Features/DebugViews/AutoEdit/AutoEditOptions.h"
#include "Features/DebugViews/AutoEdit/AutoEditSheetModel.h"
#include "Services/Presets/Views/PresetsStripModel.h"
#include "TuCommon/Views/ColorPickerCoordinator.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The QObject face of one presentation of the auto edit sheet: everything
// the QML lays out, read from AutoEditSheetModel, and the controls' intents.
// A new face (defaults, nothing chosen) is made for each presentation.
// Main thread.
class AutoEditSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the sheet's presenter")
    Q_PROPERTY(QStringList modeTitles READ modeTitles CONSTANT)
    Q_PROPERTY(int modeIndex READ modeIndex WRITE setModeIndex NOTIFY changed)
    Q_PROPERTY(QString modeDescription READ modeDescription NOTIFY changed)
    Q_PROPERTY(bool showsPresetSection READ showsPresetSection NOTIFY changed)
    Q_PROPERTY(velisto::PresetsStripModel* presetStrip READ presetStrip CONSTANT)
    // Each: {label, available, opacity}.
    Q_PROPERTY(QVariantList recentSelections READ recentSelections NOTIFY changed)
    Q_PROPERTY(QStringList recentTitles READ recentTitles NOTIFY changed)
    Q_PROPERTY(bool showsSelectedPresetsRow READ showsSelectedPresetsRow NOTIFY changed)
    Q_PROPERTY(QString selectedPresetsTitle READ selectedPresetsTitle NOTIFY changed)
    // Each: {id, name}.
    Q_PROPERTY(QVariantList selectedPresets READ selectedPresets NOTIFY changed)
    // Each visible option row: {row, kind, label, checked, text, titles, index, capitalises}.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    // Each: {title, checked}, in the panels' default order.
    Q_PROPERTY(QVariantList tools READ tools NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
    Q_PROPERTY(QString resetCornerTextLabel READ resetCornerTextLabel CONSTANT)
    Q_PROPERTY(velisto::ColorPickerCoordinator* colorPicker READ colorPicker CONSTANT)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    // Non-empty for the modes that make nothing yet.
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

public:
    AutoEditSheetViewModel(std::shared_ptr<PresetsViewModel> presets, RecentAutoEditStore recents,
                           AutoEditSheetModel::StartAction onStart, MainDispatcher& dispatcher,
                           QObject* parent = nullptr);
    ~AutoEditSheetViewModel() override;

    AutoEditSheetModel& model() { return m_model; }

    QStringList modeTitles() const;
    int modeIndex() const { return static_cast<int>(caseIndex(m_model.configuration().mode)); }
    void setModeIndex(int index);
    QString modeDescription() const;
    bool showsPresetSection() const { return m_model.showsPresetSection(); }
    PresetsStripModel* presetStrip() const { return m_strip.get(); }
    QVariantList recentSelections() const;
    QStringList recentTitles() const;
    bool showsSelectedPresetsRow() const { return m_model.showsSelectedPresetsRow(); }
    QString selectedPresetsTitle() const;
    QVariantList selectedPresets() const;
    QVariantList options() const;
    QVariantList tools() const;
    QColor backgroundColor() const;
    QString resetCornerTextLabel() const;
    ColorPickerCoordinator* colorPicker() const { return m_colorPicker; }
    QString startLabel() const { return QString::fromStdString(m_model.startLabel()); }
    bool canStart() const { return m_model.canStart(); }
    QString notice() const;

    Q_INVOKABLE void appeared();
    // The preset grid was built: its previews start once.
    Q_INVOKABLE void gridBuilt();
    Q_INVOKABLE void setChecked(int row, bool checked);
    Q_INVOKABLE void step(int row, int direction);
    Q_INVOKABLE void setPickerIndex(int row, int index);
    Q_INVOKABLE void setText(int row, const QString& text);
    Q_INVOKABLE void resetCornerText();
    // The colour dialog opens: only colours picked from now until it closes
    // are written (showing the stored colour must not rewrite the text).
    Q_INVOKABLE void beginPickingBackground();
    Q_INVOKABLE void useSavedTitle(int index);
    Q_INVOKABLE void applyRecentSelection(int index);
    Q_INVOKABLE void removeSelected(const QString& id);
    Q_INVOKABLE void setTool(int index, bool on);
    Q_INVOKABLE void start();

signals:
    void changed();

private:
    const OptionRow* row(int index) const;
    void edit(const std::function<void(AutoEditConfiguration&)>& change);
    void refresh();

    std::shared_ptr<PresetsViewModel> m_presets;
    MainDispatcher& m_dispatcher;
    AutoEditSheetModel m_model;
    std::unique_ptr<PresetsStripModel> m_strip;
    ColorPickerCoordinator* m_colorPicker = nullptr;
    bool m_startScheduled = false;
    bool m_pickingBackground = false;
};

} // namespace velisto
