#pragma once

#include "Features/VideoDetails/Export/ExportBatchPreviewsViewModel.h"
#include "Platform/UI/PixelBufferHandle.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of ExportBatchPreviewsViewModel for the batch strip: one
// row per item (id, preview, selection, video), the "3/5 Selected" counter
// and the toggles. The owner (an export sheet's model) owns the core.
class ExportBatchPreviewsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by an export sheet's model")
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool isRendering READ isRendering NOTIFY changed)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY changed)

public:
    enum Role { MediaIdRole = Qt::UserRole + 1, PreviewRole, IsSelectedRole, IsVideoRole, HasPreviewRole };

    explicit ExportBatchPreviewsModel(ExportBatchPreviewsViewModel& core, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_core.items().size()); }
    bool isRendering() const { return m_core.isRendering(); }
    // "%d/%d Selected".
    QString selectionText() const;

    Q_INVOKABLE void toggleSelection(const QString& id);

signals:
    void changed();

private:
    void sync();

    ExportBatchPreviewsViewModel& m_core;
    std::vector<ExportBatchPreviewsViewModel::Item> m_shown;
    Subscription m_subscription;
};

} // namespace velisto
