#pragma once

#include "Features/Dashboard/Home/LinkedFolderSync.h"
#include "Services/Luts/Views/LutGalleryFullViewModel.h"
#include "Services/Luts/Views/LutGalleryViewModel.h"
#include "TuCommon/Signal.h"
#include "Views/LUTGalleryView/LUTGalleryFullModel.h"
#include "Views/LUTGalleryView/LinkedLutSyncReviewModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

class SerialExecutor;
class VelistoStore;

// The LUT section of the older home screen: one shelf at a time (the user's
// LUTs, the favourites or a linked folder) chosen from the title menu, the
// add-and-view menu (Gallery, Split, the four LUT imports, which the host's
// picker runs), and for a linked folder its sync with a review and the
// removal of the whole source. The strip renders through the store's
// preview renderer over the current preview photo, and renders again when
// that photo changes. Main thread.
class DashboardGalleryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard")
    Q_PROPERTY(velisto::LutGalleryViewModel* gallery READ gallery CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY shelfChanged)
    Q_PROPERTY(QString emptyStateText READ emptyStateText NOTIFY shelfChanged)
    Q_PROPERTY(bool showsFavorites READ showsFavorites NOTIFY shelfChanged)
    Q_PROPERTY(QVariantList titleMenu READ titleMenu NOTIFY shelfChanged)
    Q_PROPERTY(QString selectedMenuID READ selectedMenuID NOTIFY shelfChanged)
    Q_PROPERTY(bool hasLinkedFolderMenu READ hasLinkedFolderMenu NOTIFY shelfChanged)
    Q_PROPERTY(bool canRemoveLinkedFolder READ canRemoveLinkedFolder NOTIFY shelfChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncChanged)
    Q_PROPERTY(QString resultMessage READ resultMessage NOTIFY syncChanged)
    Q_PROPERTY(bool reviewPresented READ reviewPresented NOTIFY syncChanged)
    // {path, name, selected} rows of the review.
    Q_PROPERTY(QVariantList reviewAdded READ reviewAdded NOTIFY syncChanged)
    Q_PROPERTY(QVariantList reviewDeleted READ reviewDeleted NOTIFY syncChanged)
    Q_PROPERTY(velisto::LinkedLutSyncReviewModel* review READ review CONSTANT)
    // The full-screen gallery of the Gallery action, made on its first opening.
    Q_PROPERTY(velisto::LUTGalleryFullModel* galleryFull READ galleryFull NOTIFY galleryFullChanged)
    Q_PROPERTY(bool galleryFullPresented READ galleryFullPresented NOTIFY galleryFullChanged)
    Q_PROPERTY(bool removalPresented READ removalPresented NOTIFY syncChanged)
    Q_PROPERTY(QString removalMessage READ removalMessage NOTIFY syncChanged)

public:
    static constexpr const char* kFavoritesID = "dashboard.favorites";
    static constexpr const char* kUserLutsID = "dashboard.luts";

    explicit DashboardGalleryModel(VelistoStore& store, QObject* parent = nullptr);
    ~DashboardGalleryModel() override;

    LutGalleryViewModel* gallery() const { return m_gallery; }
    QString title() const;
    QString emptyStateText() const;
    bool showsFavorites() const;
    QVariantList titleMenu() const;
    QString selectedMenuID() const;
    bool hasLinkedFolderMenu() const;
    bool canRemoveLinkedFolder() const { return linkedRootSourceID().has_value(); }
    bool syncing() const { return m_flow.state().syncingSourceID.has_value(); }
    QString resultMessage() const;
    bool reviewPresented() const { return m_flow.state().preview.has_value(); }
    QVariantList reviewAdded() const;
    QVariantList reviewDeleted() const;
    bool removalPresented() const { return m_flow.state().pendingRemoveLinkedSourceID.has_value(); }
    QString removalMessage() const;

    Q_INVOKABLE void chooseMenuItem(const QString& id);
    Q_INVOKABLE void requestSync();
    Q_INVOKABLE void toggleReviewAdded(const QString& path);
    Q_INVOKABLE void toggleReviewDeleted(const QString& path);
    Q_INVOKABLE void confirmReview() { m_flow.confirmReview(); }
    Q_INVOKABLE void cancelReview() { m_flow.cancelReview(); }
    Q_INVOKABLE void askToRemoveLinkedFolder();
    Q_INVOKABLE void confirmRemoval() { m_flow.confirmRemoval(); }
    Q_INVOKABLE void cancelRemoval() { m_flow.cancelRemoval(); }
    Q_INVOKABLE double galleryHeight(double measuredWidth) const;
    LinkedLutSyncReviewModel* review() const { return m_review; }
    LUTGalleryFullModel* galleryFull() const { return m_galleryFull; }
    bool galleryFullPresented() const { return m_galleryFullPresented; }
    Q_INVOKABLE void openGalleryFull();
    Q_INVOKABLE void closeGalleryFull();

    std::optional<std::string> linkedRootSourceID() const;
    const LinkedFolderSyncFlow& flow() const { return m_flow; }

signals:
    void shelfChanged();
    void syncChanged();
    void galleryFullChanged();

private:
    std::optional<VSModels::LUTFolder> shownFolder() const;
    void show(LutGalleryViewModel::Display display);

    VelistoStore& m_store;
    LutGalleryViewModel* m_gallery;
    std::unique_ptr<SerialExecutor> m_worker;
    LinkedFolderSyncFlow m_flow;
    LinkedLutSyncReviewModel* m_review = nullptr;
    LutGalleryFullViewModel* m_galleryFullViewModel = nullptr;
    LUTGalleryFullModel* m_galleryFull = nullptr;
    bool m_galleryFullPresented = false;
    SubscriptionBag m_subscriptions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
