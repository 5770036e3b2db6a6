#pragma once

#include "CoreFolder/Masks/SelectedMaskSecondaryMenu.h"
#include "CoreFolder/Masks/Views/BrushPanelViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace velisto {

// The view model of the selected mask's secondary menu: which button it
// shows, its two popovers (the brush panel, the radial settings with the
// feathering slider) and the actions it reports to the host as signals.
class SelectedMaskSecondaryMenuViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor screen or the compact editor")
    Q_PROPERTY(Content content READ content NOTIFY maskChanged)
    Q_PROPERTY(bool hasButton READ hasButton NOTIFY maskChanged)
    // The host's compact layout.
    Q_PROPERTY(bool isSmallState READ isSmallState WRITE setSmallState NOTIFY isSmallStateChanged)
    Q_PROPERTY(bool showingBrushSettings READ showingBrushSettings NOTIFY popoversChanged)
    Q_PROPERTY(bool showBrushFeathering READ showBrushFeathering NOTIFY popoversChanged)
    Q_PROPERTY(velisto::BrushPanelViewModel* brushPanel READ brushPanel CONSTANT)
    Q_PROPERTY(bool hasFeathering READ hasFeathering NOTIFY featheringChanged)
    Q_PROPERTY(QString featheringTitle READ featheringTitle NOTIFY featheringChanged)
    Q_PROPERTY(double featheringValue READ featheringValue WRITE setFeatheringValue NOTIFY featheringChanged)
    Q_PROPERTY(QString featheringText READ featheringText NOTIFY featheringChanged)
    Q_PROPERTY(double featheringMinimum READ featheringMinimum NOTIFY featheringChanged)
    Q_PROPERTY(double featheringMaximum READ featheringMaximum NOTIFY featheringChanged)
    Q_PROPERTY(double featheringStep READ featheringStep NOTIFY featheringChanged)

public:
    enum class Content { None, RadialSettings, BrushSettings, QualifierSettings };
    Q_ENUM(Content)

    explicit SelectedMaskSecondaryMenuViewModel(BrushProperties& brush, QObject* parent = nullptr);

    SelectedMaskSecondaryMenu& menu() { return m_menu; }
    // The selected mask and, for a radial mask, its feathering binding
    // (MaskLayersRender::selectedMaskFeatherSlider()). Another mask id closes
    // both popovers.
    void setMask(const ImageLayers::Value& mask, std::optional<ValueBinding<SliderConfig>> feathering);
    // Follows the editor's selection: the menu shows the selected mask while
    // its layer's edits are on (or no layer holds it). Returns that mask's
    // id, or none when the menu should not show.
    std::optional<std::string> showSelectedMask(MaskLayersRender& masks);

    Content content() const { return static_cast<Content>(m_menu.content()); }
    bool hasButton() const { return m_menu.hasButton(); }
    bool isSmallState() const { return m_isSmallState; }
    void setSmallState(bool small);
    bool showingBrushSettings() const { return m_menu.showingBrushSettings(); }
    bool showBrushFeathering() const { return m_menu.showBrushFeathering(); }
    BrushPanelViewModel* brushPanel() { return &m_brushPanel; }
    bool hasFeathering() const { return m_menu.feathering().has_value(); }
    QString featheringTitle() const;
    double featheringValue() const;
    void setFeatheringValue(double value);
    QString featheringText() const;
    double featheringMinimum() const;
    double featheringMaximum() const;
    double featheringStep() const;

    Q_INVOKABLE void tapButton();
    Q_INVOKABLE void dismissPopover();
    // The feathering slider was pressed (true) or let go (false).
    Q_INVOKABLE void featherEditingChanged(bool isEditing);

signals:
    void maskChanged();
    void isSmallStateChanged();
    void popoversChanged();
    void featheringChanged();
    // To the host: a live feathering change (true) or a finished one (false).
    void featherUpdate(bool isLive);
    // To the host: open the qualifier settings of the selected mask.
    void openQualifierSettings();

private:
    // Runs an operation of the menu and announces what it changed.
    template <class F>
    void changing(F&& operation);

    BrushPanelViewModel m_brushPanel;
    SelectedMaskSecondaryMenu m_menu;
    bool m_isSmallState = false;
};

} // namespace velisto
