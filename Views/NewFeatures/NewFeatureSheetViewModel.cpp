#include "Views/NewFeatures/NewFeatureSheetViewModel.h"

#include <QImageReader>
#include <QVariantMap>

#include <array>

namespace velisto {

namespace {

struct WipeStep {
    double position;
    int durationMs; // 0: set at once
    int pauseMs;
};
// One cycle lasts 6.5 s: the whole "before", a wipe to "after", back to 55 %
// and back to the whole "before", each followed by half a second of hold.
constexpr std::array<WipeStep, 4> kWipeSteps{
    {{1.0, 0, 300}, {0.0, 2000, 2500}, {0.55, 1500, 2000}, {1.0, 1200, 1700}}};

QString text(const NewFeatureItem* item, std::string NewFeatureItem::*field) {
    return item ? QString::fromStdString(item->*field) : QString();
}

} // namespace

NewFeatureSheetViewModel::NewFeatureSheetViewModel(QObject* parent)
    : NewFeatureSheetViewModel(NewFeatureItem::currentItems(), &bundledAspectRatio, parent) {}

NewFeatureSheetViewModel::NewFeatureSheetViewModel(std::vector<NewFeatureItem> items,
                                                   NewFeatureSheetModel::AspectRatio aspectRatio,
                                                   QObject* parent)
    : QObject(parent), m_model(
                           std::move(items), [this] { emit dismissed(); }, std::move(aspectRatio)) {}

QString NewFeatureSheetViewModel::title() const {
    return text(m_model.currentItem(), &NewFeatureItem::title);
}

QString NewFeatureSheetViewModel::pageDescription() const {
    return text(m_model.currentItem(), &NewFeatureItem::description);
}

QString NewFeatureSheetViewModel::forwardTitle() const {
    const QString title = text(m_model.currentItem(), &NewFeatureItem::buttonTitle);
    return title.isEmpty() ? tr("Close") : title;
}

bool NewFeatureSheetViewModel::hasImage() const {
    const auto* item = m_model.currentItem();
    return item && item->image;
}

bool NewFeatureSheetViewModel::isSplit() const {
    const auto* item = m_model.currentItem();
    return item && item->image && item->image->isSplit();
}

QUrl NewFeatureSheetViewModel::imageSource() const {
    const auto* item = m_model.currentItem();
    return item && item->image ? pictureUrl(item->image->name) : QUrl();
}

QUrl NewFeatureSheetViewModel::afterImageSource() const {
    const auto* item = m_model.currentItem();
    return item && item->image && item->image->isSplit() ? pictureUrl(item->image->after) : QUrl();
}

void NewFeatureSheetViewModel::setAvailableWidth(double width) {
    if (m_model.availableWidth() == width)
        return;
    const double before = imageHeight();
    m_model.setAvailableWidth(width);
    if (imageHeight() != before)
        emit layoutChanged();
}

QVariantList NewFeatureSheetViewModel::wipeSteps() const {
    QVariantList steps;
    for (const auto& step : kWipeSteps)
        steps.append(QVariantMap{
            {"position", step.position}, {"durationMs", step.durationMs}, {"pauseMs", step.pauseMs}});
    return steps;
}

void NewFeatureSheetViewModel::forward() {
    const int before = currentPage();
    if (m_model.forward()) {
        emit closeRequested();
        return;
    }
    pageMoved(before);
}

void NewFeatureSheetViewModel::back() {
    const int before = currentPage();
    m_model.back();
    pageMoved(before);
}

void NewFeatureSheetViewModel::close() {
    m_model.close();
    emit closeRequested();
}

void NewFeatureSheetViewModel::pageMoved(int before) {
    if (currentPage() == before)
        return;
    emit pageChanged();
    emit layoutChanged();
}

QUrl NewFeatureSheetViewModel::pictureUrl(const std::string& name) {
    return QUrl("qrc:/velisto/newfeatures/" + QString::fromStdString(name) + ".png");
}

std::optional<double> NewFeatureSheetViewModel::bundledAspectRatio(const std::string& name) {
    const QSize size = QImageReader(":/velisto/newfeatures/" + QString::fromStdString(name) + ".png").size();
    if (!size.isValid() || size.height() <= 0)
        return std::nullopt;
    return static_cast<double>(size.width()) / size.height();
}

} // namespace velisto
