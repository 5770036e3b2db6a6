#include "Views/LUTGalleryView/LinkedLutSyncReviewModel.h"

#include "Views/LUTGalleryView/LinkedLutSyncReview.h"

#include <QVariantMap>

namespace velisto {
namespace {

QVariantList groupRows(const std::vector<FolderSyncCandidate>& candidates,
                       const std::set<std::string>& selected) {
    const auto groups = syncReviewGroups(candidates);
    QVariantList rows;
    for (const auto& group : groups) {
        QVariantList items;
        for (const auto& item : group.items)
            items << QVariantMap{{"path", QString::fromStdString(item.relativePath)},
                                 {"name", QString::fromStdString(item.displayName)},
                                 {"selected", selected.contains(item.relativePath)}};
        rows << QVariantMap{{"folder", QString::fromStdString(group.folder)},
                            {"showsHeader", groups.size() >= 2},
                            {"items", items}};
    }
    return rows;
}

std::set<std::string> withPath(std::set<std::string> paths, const std::string& path, bool selected) {
    if (selected)
        paths.insert(path);
    else
        paths.erase(path);
    return paths;
}

} // namespace

LinkedLutSyncReviewModel::LinkedLutSyncReviewModel(Binding binding, QObject* parent)
    : QObject(parent), m_binding(std::move(binding)) {}

bool LinkedLutSyncReviewModel::hasAdded() const {
    const auto& preview = m_binding.preview();
    return preview && !preview->added.empty();
}

bool LinkedLutSyncReviewModel::hasDeleted() const {
    const auto& preview = m_binding.preview();
    return preview && !preview->deleted.empty();
}

QString LinkedLutSyncReviewModel::addedHeader() const {
    const auto& preview = m_binding.preview();
    return QString::fromStdString(syncReviewHeader("Added (%lld/%lld)", m_binding.selectedAdded().size(),
                                                   preview ? preview->added.size() : 0));
}

QString LinkedLutSyncReviewModel::deletedHeader() const {
    const auto& preview = m_binding.preview();
    return QString::fromStdString(syncReviewHeader("Delete From App (%lld/%lld)",
                                                   m_binding.selectedDeleted().size(),
                                                   preview ? preview->deleted.size() : 0));
}

QVariantList LinkedLutSyncReviewModel::addedGroups() const {
    const auto& preview = m_binding.preview();
    return preview ? groupRows(preview->added, m_binding.selectedAdded()) : QVariantList();
}

QVariantList LinkedLutSyncReviewModel::deletedGroups() const {
    const auto& preview = m_binding.preview();
    return preview ? groupRows(preview->deleted, m_binding.selectedDeleted()) : QVariantList();
}

void LinkedLutSyncReviewModel::setAddedSelected(const QString& relativePath, bool selected) {
    m_binding.setSelectedAdded(withPath(m_binding.selectedAdded(), relativePath.toStdString(), selected));
}

void LinkedLutSyncReviewModel::setDeletedSelected(const QString& relativePath, bool selected) {
    m_binding.setSelectedDeleted(withPath(m_binding.selectedDeleted(), relativePath.toStdString(), selected));
}

void LinkedLutSyncReviewModel::cancel() {
    if (m_binding.onCancel)
        m_binding.onCancel();
}

void LinkedLutSyncReviewModel::confirm() {
    if (m_binding.onConfirm)
        m_binding.onConfirm();
}

} // namespace velisto
