/*
 * Puts a Qt face on two plain sizing models: sizes and image handles are converted on the way in,
 * results on the way out, and the fitting itself stays in the wrapped models. Each constructor
 * subscribes to its model, so an announcement made there comes out as a Qt signal.
 */
#include "CoreFolder/Preview/Views/PreviewSizingModels.h"

namespace velisto {

namespace {

QSizeF toQt(ViewSize size) {
    return {size.width, size.height};
}

std::optional<ViewSize> sizeOf(const EngineImageHandle& image) {
    const auto size = image.size();
    if (!size)
        return std::nullopt;
    return ViewSize{size->width(), size->height()};
}

} // namespace

EditImagePreviewModel::EditImagePreviewModel(QObject* parent)
    : QObject(parent),
      m_subscription(m_model.onConvertedSizeChange([this] { emit convertedSizeChanged(); })) {}

QSizeF EditImagePreviewModel::viewSize() const {
    return toQt(m_model.viewSize());
}

void EditImagePreviewModel::setViewSize(QSizeF size) {
    // An equal size stops here, so a binding that writes back the value it just read sends no
    // second signal.
    const ViewSize next{size.width(), size.height()};
    if (next == m_model.viewSize())
        return;
    m_model.setViewSize(next);
    emit viewSizeChanged();
}

QSizeF EditImagePreviewModel::convertedSize() const {
    return toQt(m_model.convertedSize());
}

void EditImagePreviewModel::fitSize(QSizeF size) {
    // isEmpty() holds when either side is zero or less, so 1920 x 0 counts as unknown too.
    if (size.isEmpty())
        m_model.fitImage(std::nullopt);
    else
        m_model.fitImage(ViewSize{size.width(), size.height()});
}

void EditImagePreviewModel::refit(const EngineImageHandle& original, const EngineImageHandle& edited) {
    // Only a null original falls back to the edited image.
    std::optional<ViewSize> size = sizeOf(original.isNull() ? edited : original);
    m_model.fitImage(size);
}

SelfSizingModel::SelfSizingModel(QObject* parent)
    : QObject(parent), m_subscription(m_model.onChange([this] { emit changed(); })) {}

QSizeF SelfSizingModel::viewSize() const {
    return toQt(m_model.viewSize());
}

QSizeF SelfSizingModel::convertedSize() const {
    return toQt(m_model.convertedSize());
}

void SelfSizingModel::layoutChanged(QSizeF size, const EngineImageHandle& image) {
    m_model.layoutChanged({size.width(), size.height()}, sizeOf(image));
}

} // namespace velisto
