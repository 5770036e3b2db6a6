#include "Services/Luts/Views/ConfirmImageLutModel.h"

#include "Services/Luts/Views/LutBundleImages.h"

#include <QFileInfo>

namespace velisto {
namespace {

QUrl bundleImageUrl(std::string_view name) {
    const auto file = lutBundleImage(name);
    return file ? QUrl::fromLocalFile(QString::fromStdString(file->string())) : QUrl();
}

} // namespace

void ConfirmImageLutModel::setFileUrl(const QUrl& url) {
    if (url == m_fileUrl)
        return;
    m_fileUrl = url;
    emit mediaChanged();
}

void ConfirmImageLutModel::setPhoto(const PixelBufferHandle& photo) {
    if (photo == m_photo)
        return;
    m_photo = photo;
    emit mediaChanged();
}

void ConfirmImageLutModel::setPhotoName(const QString& name) {
    if (name == m_photoName)
        return;
    m_photoName = name;
    emit mediaChanged();
}

void ConfirmImageLutModel::setName(const QString& name) {
    if (name == m_name)
        return;
    const bool before = canSave();
    m_name = name;
    emit nameChanged();
    updateCanSave(before);
}

void ConfirmImageLutModel::updateCanSave(bool before) {
    if (canSave() != before)
        emit canSaveChanged();
}

QUrl ConfirmImageLutModel::squareExample() const {
    return bundleImageUrl("identity_8_8_512");
}

QUrl ConfirmImageLutModel::horizontalExample() const {
    return bundleImageUrl("horizontal_example");
}

bool ConfirmImageLutModel::prefillName() {
    if (isPhoto()) {
        setName(m_photoName);
        return true;
    }
    setName(QFileInfo(m_fileUrl.toLocalFile()).completeBaseName());
    return false;
}

bool ConfirmImageLutModel::chooseLayout(int index) {
    if (index == m_selection)
        return false;
    const bool before = canSave();
    m_selection = index;
    emit selectionChanged();
    updateCanSave(before);
    return true;
}

QString ConfirmImageLutModel::lutTypeFor(int selection) {
    return selection == 0 ? "haldclut" : "horizontalStrip";
}

void ConfirmImageLutModel::save() {
    if (!canSave())
        return;
    emit saved(lutTypeFor(m_selection), isPhoto() ? m_name.trimmed() : QString(), m_fileUrl);
}

} // namespace velisto
