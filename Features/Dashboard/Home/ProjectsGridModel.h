#pragma once

#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "Features/Dashboard/Home/WaterfallLayout.h"
#include "Platform/UI/ConfirmationDialogModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The projects grid as QML sees it: a snapshot of the view model's list
// taken whenever it changes, each row with its waterfall frame. Every
// action names the project by id, never by row, so a reload that lands
// between a tap and its action cannot hit another project. Main thread.
class ProjectsGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell over a projects view model")
    Q_PROPERTY(double layoutWidth READ layoutWidth WRITE setLayoutWidth NOTIFY layoutChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY countChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString openingProjectID READ openingProjectID NOTIFY openingChanged)
    Q_PROPERTY(QStringList sortTitles READ sortTitles CONSTANT)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY sortChanged)
    Q_PROPERTY(velisto::ConfirmationDialogModel* alert READ alert NOTIFY alertChanged)
    // The empty list's looping animation; empty when the file is missing.
    Q_PROPERTY(QUrl emptyStateAnimation READ emptyStateAnimation CONSTANT)

public:
    enum Role {
        ProjectIdRole = Qt::UserRole + 1,
        NameRole,
        FormatRole,
        MissingRole,
        ImageUrlRole,
        FrameXRole,
        FrameYRole,
        FrameWidthRole,
        FrameHeightRole,
    };

    explicit ProjectsGridModel(ProjectsViewModel& viewModel, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    double layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(double width);
    double contentHeight() const { return m_layout.contentHeight(); }
    bool isEmpty() const { return m_snapshot.empty(); }
    QUrl emptyStateAnimation() const;
    int count() const { return static_cast<int>(m_snapshot.size()); }
    QString openingProjectID() const { return m_openingProjectID; }
    QStringList sortTitles() const;
    int sortIndex() const;

    // The open alert (delete confirmation or missing media), if any.
    ConfirmationDialogModel* alert() const { return m_alert; }

    // A tap: opens an available project (one at a time); a missing one
    // offers to delete it instead.
    Q_INVOKABLE void select(const QString& projectID);
    Q_INVOKABLE void duplicate(const QString& projectID);
    Q_INVOKABLE void deleteProject(const QString& projectID);
    // Asks before deleting.
    Q_INVOKABLE void requestDelete(const QString& projectID);
    Q_INVOKABLE void setSort(int index);

signals:
    void layoutChanged();
    void countChanged();
    void openingChanged();
    void sortChanged();
    void alertChanged();

private:
    void takeSnapshot();
    void relayout();
    const ProjectListEntry* entry(const QString& projectID) const;
    void presentAlert(QString title, QString message, QString deleteTitle, QString keepTitle,
                      const QString& projectID);

    ProjectsViewModel& m_viewModel;
    std::vector<ProjectListEntry> m_snapshot;
    WaterfallCollectionViewLayout m_layout;
    double m_layoutWidth = 0;
    QString m_openingProjectID;
    QPointer<ConfirmationDialogModel> m_alert;
};

} // namespace velisto
