#include "Views/FilterControls/AdjustControlItemModel.h"

#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/FilterControls/SliderRowRules.h"

#include <algorithm>

namespace velisto {
namespace {

QColor toQColor(const std::optional<RGB>& rgb) {
    if (!rgb)
        return Qt::white;
    return QColor::fromRgbF(static_cast<float>(std::clamp(rgb->r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(rgb->g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(rgb->b, 0.0, 1.0)));
}

} // namespace

AdjustControlItemModel::AdjustControlItemModel(QObject* parent)
    : FilterPanelModel(parent), m_picker(new ColorGradeColorPickerModel(this)) {}

void AdjustControlItemModel::configure(Binding<SliderConfig> config, Options options) {
    // A rebuild of the group hands new adapters on every store change; the
    // view re-reads only when what it shows changed.
    const bool shownChanged = !m_config.get || options.isEnabled != m_options.isEnabled ||
                              options.autoEditSliderType != m_options.autoEditSliderType ||
                              options.colorGradeRadius != m_options.colorGradeRadius ||
                              options.sliderColors != m_options.sliderColors ||
                              !(options.environment == m_options.environment) ||
                              bool(options.onToggleEnabled) != bool(m_options.onToggleEnabled);
    m_config = std::move(config);
    m_options = std::move(options);
    refresh();
    if (isColorVariant()) {
        // The picker edits the row's colour: an absent colour shows as white
        // and stays absent until the user picks one.
        ColorGradeColorPickerModel::Options picker;
        picker.radius = m_options.colorGradeRadius;
        picker.onDragging = [this](bool isDragging) { editingChanged(isDragging); };
        m_picker->configure({[this] {
                                 return m_shown.colorValue.value_or(RGB{1, 1, 1});
                             },
                             [this](const RGB& rgb) {
                                 SliderConfig edited = m_shown;
                                 if (edited.colorValue == rgb)
                                     return;
                                 edited.colorValue = rgb;
                                 write(edited);
                             }},
                            std::move(picker));
    }
    if (shownChanged)
        emit configChanged();
}

void AdjustControlItemModel::setContext(const FilterPanelContext& context) {
    const SliderConfig current = payloadOrFallback<SliderConfig>(context.filter.get());
    Options options;
    options.onEditingChanged = context.onEdit;
    options.autoEditSliderType = autoEditKeyOrExposure(current.type);
    options.isEnabled = context.isEnabled;
    options.onToggleEnabled = context.onToggleEnabled;
    options.environment = context.environment;
    configure(caseAdapter<SliderConfig>(context.filter), std::move(options));
}

void AdjustControlItemModel::setEnvironment(const FilterSliderEnvironment::Values& environment) {
    if (m_options.environment == environment)
        return;
    m_options.environment = environment;
    emit configChanged();
}

void AdjustControlItemModel::readEnvironment(QObject* environment) {
    if (auto* attached = qobject_cast<FilterSliderEnvironment*>(environment))
        setEnvironment(attached->values());
}

void AdjustControlItemModel::refresh() {
    if (!m_config.get)
        return;
    show(m_config.get());
}

void AdjustControlItemModel::show(const SliderConfig& config) {
    const bool configDiffers = config.type != m_shown.type || !(config.bounds == m_shown.bounds) ||
                               config.steps != m_shown.steps || config.id != m_shown.id;
    const bool valueDiffers = config.currentValue != m_value || toQColor(config.colorValue) != m_color ||
                              config.defaultValue != m_shown.defaultValue;
    m_shown = config;
    m_value = config.currentValue;
    m_color = toQColor(config.colorValue);
    m_picker->refresh();
    if (configDiffers)
        emit configChanged();
    if (valueDiffers || configDiffers)
        emit valueChanged();
}

void AdjustControlItemModel::write(const SliderConfig& config) {
    // Through a copy: the store's change rebuilds the group, which configures
    // this row again and replaces the binding while it runs.
    if (const auto set = m_config.set)
        set(config);
    refresh();
}

QString AdjustControlItemModel::identity() const {
    if (m_options.autoEditSliderType)
        return QString::fromUtf8(rawValue(*m_options.autoEditSliderType));
    return QString::fromUtf8(rawValue(m_shown.type));
}

QString AdjustControlItemModel::title() const {
    return QString::fromStdString(capitalizedWords(velisto::title(m_shown.type)));
}

QString AdjustControlItemModel::valueText() const {
    return QString::fromStdString(m_shown.displayValue());
}

bool AdjustControlItemModel::isBold() const {
    return !m_shown.isAtDefaultValue();
}

QString AdjustControlItemModel::sliderType() const {
    switch (sliderTrackType(m_shown.type, !m_options.sliderColors.isEmpty())) {
    case EditSliderType::hsl:
        return QStringLiteral("hsl");
    case EditSliderType::hue:
        return QStringLiteral("hue");
    case EditSliderType::temperature:
        return QStringLiteral("temperature");
    case EditSliderType::tint:
        return QStringLiteral("tint");
    case EditSliderType::progress:
        break;
    }
    return QStringLiteral("progress");
}

bool AdjustControlItemModel::isColorVariant() const {
    return velisto::isColorVariant(m_shown.type);
}

double AdjustControlItemModel::focusOpacity() const {
    const auto& env = m_options.environment;
    std::optional<std::string> focused;
    if (!env.focusedSliderConfigId.isEmpty())
        focused = env.focusedSliderConfigId.toStdString();
    return velisto::focusOpacity(env.sliderFocusModeEnabled, env.sliderFocusModeActive, focused, m_shown.id);
}

void AdjustControlItemModel::userChangedValue(double value) {
    const double clamped = std::clamp(value, m_shown.bounds.lower, m_shown.bounds.upper);
    if (clamped == m_shown.currentValue)
        return;
    SliderConfig edited = m_shown;
    edited.currentValue = clamped;
    write(edited);
}

void AdjustControlItemModel::userChangedColor(const QColor& color) {
    SliderConfig edited = m_shown;
    const RGB picked{color.redF(), color.greenF(), color.blueF()};
    if (edited.colorValue == picked)
        return;
    edited.colorValue = picked;
    write(edited);
}

void AdjustControlItemModel::editingChanged(bool isEditing) {
    if (m_isEditing != isEditing) {
        m_isEditing = isEditing;
        emit editingStateChanged();
    }
    if (m_options.environment.sliderFocusModeEnabled)
        sliderEditingSubject().send({m_shown.id, isEditing});
    if (const auto report = m_options.onEditingChanged)
        report(isEditing);
}

void AdjustControlItemModel::resetToDefault() {
    SliderConfig edited = m_shown;
    edited.currentValue = edited.defaultValue;
    write(edited);
    if (m_isEditing) {
        m_isEditing = false;
        emit editingStateChanged();
    }
    if (m_options.environment.sliderFocusModeEnabled)
        sliderEditingSubject().send({m_shown.id, false});
    if (const auto report = m_options.onEditingChanged)
        report(false);
}

void AdjustControlItemModel::tapTitle() {
    if (m_options.onToggleEnabled)
        m_options.onToggleEnabled();
}

} // namespace velisto
