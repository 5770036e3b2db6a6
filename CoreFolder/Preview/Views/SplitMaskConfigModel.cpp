/*
 * Presents one split configuration as separate properties over a get/set binding, which reaches
 * either the model's own value or the render controller's. Setters copy the current configuration,
 * change a field and pass the whole through setConfig(). Both that path and the owner's change
 * callback end in storedValueChanged(), which compares with the last announced value and decides
 * whether to signal.
 */
#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"

#include "CoreFolder/RenderController/RenderController.h"

namespace velisto {

// The closures capture `this` and reach m_own, which is declared before m_binding and so already
// exists.
SplitMaskConfigModel::SplitMaskConfigModel(QObject* parent)
    : QObject(parent), m_binding{[this] { return m_own; },
                                 [this](const SplitMaskConfiguration& c) { m_own = c; }} {}

// m_last is read through the member, since the parameter has been moved from by then.
SplitMaskConfigModel::SplitMaskConfigModel(ValueBinding<SplitMaskConfiguration> binding, QObject* parent)
    : QObject(parent), m_binding(std::move(binding)), m_last(m_binding.get()) {}

SplitMaskConfigModel* SplitMaskConfigModel::of(RenderController& controller, QObject* parent) {
    // Both closures keep a reference to the controller, so it must outlive the model.
    auto* model = new SplitMaskConfigModel(
        ValueBinding<SplitMaskConfiguration>{
            [&controller] { return controller.splitMaskConfig(); },
            [&controller](const SplitMaskConfiguration& c) { controller.setSplitMaskConfig(c); }},
        parent);
    model->m_ownerSubscription = controller.onChange([model](RenderControllerProperty property) {
        if (property == RenderControllerProperty::splitMaskConfig)
            model->storedValueChanged();
    });
    return model;
}

void SplitMaskConfigModel::setConfig(const SplitMaskConfiguration& config) {
    if (config == m_binding.get())
        return;
    m_binding.set(config);
    // Needed for a binding that announces nothing itself. If the owner already called back during
    // set(), m_last is up to date and this second call emits nothing.
    storedValueChanged();
}

void SplitMaskConfigModel::storedValueChanged() {
    const SplitMaskConfiguration now = m_binding.get();
    if (now == m_last)
        return;
    // Stored before the signal, so a slot that writes again is compared with the new value.
    m_last = now;
    emit configChanged();
}

void SplitMaskConfigModel::setEnabled(bool on) {
    modify([on](SplitMaskConfiguration& c) { c.enabled = on; });
}

void SplitMaskConfigModel::setPosition(double position) {
    modify([position](SplitMaskConfiguration& c) { c.position = position; });
}

SplitMaskConfigModel::Orientation SplitMaskConfigModel::orientation() const {
    return config().orientation == SplitScreenFilter::Orientation::vertical ? Orientation::Vertical
                                                                            : Orientation::Horizontal;
}

void SplitMaskConfigModel::setOrientation(Orientation orientation) {
    modify([orientation](SplitMaskConfiguration& c) {
        c.orientation = orientation == Orientation::Vertical ? SplitScreenFilter::Orientation::vertical
                                                             : SplitScreenFilter::Orientation::horizontal;
    });
}

void SplitMaskConfigModel::setIgnored(bool on) {
    modify([on](SplitMaskConfiguration& c) { c.ignored = on; });
}

void SplitMaskConfigModel::setShowDivider(bool on) {
    modify([on](SplitMaskConfiguration& c) { c.showDivider = on; });
}

void SplitMaskConfigModel::setDividerWidth(double width) {
    // Narrowed to float: 0.1 reads back as about 0.1000000015.
    modify([width](SplitMaskConfiguration& c) { c.dividerWidth = static_cast<float>(width); });
}

QColor SplitMaskConfigModel::dividerColor() const {
    const Vec3 c = config().dividerColor;
    return QColor::fromRgbF(c.x, c.y, c.z);
}

void SplitMaskConfigModel::setDividerColor(const QColor& color) {
    // Alpha is dropped, so a half-transparent colour reads back opaque.
    modify([&color](SplitMaskConfiguration& c) {
        c.dividerColor = {static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                          static_cast<float>(color.blueF())};
    });
}

} // namespace velisto
