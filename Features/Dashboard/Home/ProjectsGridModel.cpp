#include "Features/Dashboard/Home/ProjectsGridModel.h"

#include "Features/Dashboard/Home/DashboardTexts.h"
#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/ImageCacheProvider.h"
#include "TuCommon/Views/InterfacePictures.h"

#include <QPointer>
#include <QUrl>

namespace velisto {

ProjectsGridModel::ProjectsGridModel(ProjectsViewModel& viewModel, QObject* parent)
    : QAbstractListModel(parent), m_viewModel(viewModel) {
    m_layout.heightForItem = [this](std::size_t index, double columnWidth) {
        // The list can change before the grid relayouts: an unknown row is square.
        if (index >= m_snapshot.size())
            return columnWidth;
        const SizeF& size = m_snapshot[index].project.thumbnailSize;
        return projectItemHeight(size.width, size.height, columnWidth);
    };
    m_viewModel.onProjectsChange = [self = QPointer(this)] {
        if (self)
            self->takeSnapshot();
    };
    takeSnapshot();
}

void ProjectsGridModel::takeSnapshot() {
    const bool wasEmpty = m_snapshot.empty();
    const int oldCount = count();
    beginResetModel();
    m_snapshot = m_viewModel.projects();
    m_layout.invalidate();
    m_layout.prepare(m_layoutWidth, m_snapshot.size());
    endResetModel();
    if (oldCount != count() || wasEmpty != m_snapshot.empty())
        emit countChanged();
    emit layoutChanged();
    emit sortChanged();
}

void ProjectsGridModel::setLayoutWidth(double width) {
    if (width == m_layoutWidth)
        return;
    m_layoutWidth = width;
    if (m_layout.shouldInvalidateForWidth(width))
        relayout();
}

void ProjectsGridModel::relayout() {
    m_layout.invalidate();
    m_layout.prepare(m_layoutWidth, m_snapshot.size());
    if (!m_snapshot.empty())
        emit dataChanged(index(0), index(count() - 1),
                         {FrameXRole, FrameYRole, FrameWidthRole, FrameHeightRole});
    emit layoutChanged();
}

int ProjectsGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ProjectsGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const ProjectListEntry& row = m_snapshot[static_cast<std::size_t>(index.row())];
    const auto& frames = m_layout.frames();
    const WaterfallFrame frame = static_cast<std::size_t>(index.row()) < frames.size()
                                     ? frames[static_cast<std::size_t>(index.row())]
                                     : WaterfallFrame{};
    switch (role) {
    case ProjectIdRole:
        return QString::fromStdString(row.project.id);
    case NameRole:
        return QString::fromStdString(row.project.name);
    case FormatRole:
        return QString::fromStdString(projectFormatText(row.project));
    case MissingRole:
        return row.availability == MediaAvailability::missing;
    case ImageUrlRole: {
        const auto url = m_viewModel.imageURL(row.project);
        // Through the app's picture cache (the cell asks for its own size).
        return url ? imageCacheUrl(*url) : QUrl();
    }
    case FrameXRole:
        return frame.x;
    case FrameYRole:
        return frame.y;
    case FrameWidthRole:
        return frame.width;
    case FrameHeightRole:
        return frame.height;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProjectsGridModel::roleNames() const {
    return {{ProjectIdRole, "projectId"},    {NameRole, "name"},
            {FormatRole, "formatText"},      {MissingRole, "missing"},
            {ImageUrlRole, "imageUrl"},      {FrameXRole, "frameX"},
            {FrameYRole, "frameY"},          {FrameWidthRole, "frameWidth"},
            {FrameHeightRole, "frameHeight"}};
}

QStringList ProjectsGridModel::sortTitles() const {
    QStringList titles;
    for (ProjectSort sort : kAllProjectSorts)
        titles << QString::fromUtf8(menuTitle(sort).data(), static_cast<int>(menuTitle(sort).size()));
    return titles;
}

int ProjectsGridModel::sortIndex() const {
    return static_cast<int>(m_viewModel.sort());
}

const ProjectListEntry* ProjectsGridModel::entry(const QString& projectID) const {
    const std::string id = projectID.toStdString();
    for (const auto& row : m_snapshot)
        if (row.project.id == id)
            return &row;
    return nullptr;
}

void ProjectsGridModel::select(const QString& projectID) {
    const ProjectListEntry* row = entry(projectID);
    if (!row)
        return;
    if (row->availability == MediaAvailability::missing) {
        presentAlert("Source media unavailable",
                     "This project's source media was deleted and can no longer be opened.", "Delete Project",
                     "Keep", projectID);
        return;
    }
    if (!m_openingProjectID.isEmpty())
        return;
    m_openingProjectID = projectID;
    emit openingChanged();
    m_viewModel.open(row->project, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_openingProjectID.clear();
        emit self->openingChanged();
    });
}

void ProjectsGridModel::duplicate(const QString& projectID) {
    if (const ProjectListEntry* row = entry(projectID))
        m_viewModel.duplicate(row->project);
}

void ProjectsGridModel::deleteProject(const QString& projectID) {
    if (entry(projectID))
        m_viewModel.deleteProject(projectID.toStdString());
}

void ProjectsGridModel::requestDelete(const QString& projectID) {
    if (const ProjectListEntry* row = entry(projectID))
        presentAlert("Delete Project", QString::fromStdString(deleteConfirmationMessage(row->project.name)),
                     "Delete", "Cancel", projectID);
}

void ProjectsGridModel::presentAlert(QString title, QString message, QString deleteTitle, QString keepTitle,
                                     const QString& projectID) {
    if (m_alert)
        m_alert->deleteLater();
    std::vector<ConfirmationDialogModel::Action> actions{
        {std::move(deleteTitle), ConfirmationDialogModel::Role::Destructive,
         [self = QPointer(this), projectID] {
             if (self)
                 self->deleteProject(projectID);
         }},
        {std::move(keepTitle), ConfirmationDialogModel::Role::Cancel, {}},
    };
    m_alert =
        new ConfirmationDialogModel(std::move(title), true, std::move(message), std::move(actions), this);
    emit alertChanged();
    m_alert->present();
}

void ProjectsGridModel::setSort(int index) {
    if (index < 0 || index >= static_cast<int>(kAllProjectSorts.size()))
        return;
    m_viewModel.setSort(kAllProjectSorts[static_cast<std::size_t>(index)]);
    emit sortChanged();
}

QUrl ProjectsGridModel::emptyStateAnimation() const {
    return interfacePictureUrl("projects_empty_state");
}

} // namespace velisto
