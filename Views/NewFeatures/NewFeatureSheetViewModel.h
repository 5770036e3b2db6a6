#pragma once

#include "Views/NewFeatures/NewFeatureSheetModel.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// QML face of NewFeatureSheetModel (NewFeatureSheet.qml). Made in QML it
// shows the current pages; `dismissed` is the presenter's onDismiss (it
// stores kNewFeatureVersion) and comes once per closing, before the sheet
// asks to close. Pictures are this module's bundled images.
class NewFeatureSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(QString pageDescription READ pageDescription NOTIFY pageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY pageChanged)
    Q_PROPERTY(bool isSplit READ isSplit NOTIFY pageChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY pageChanged)
    Q_PROPERTY(QUrl afterImageSource READ afterImageSource NOTIFY pageChanged)
    Q_PROPERTY(bool hasBackButton READ hasBackButton NOTIFY pageChanged)
    Q_PROPERTY(QString forwardTitle READ forwardTitle NOTIFY pageChanged)
    Q_PROPERTY(bool forwardShowsChevron READ forwardShowsChevron NOTIFY pageChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(double imageHeight READ imageHeight NOTIFY layoutChanged)
    Q_PROPERTY(double pageAreaHeight READ pageAreaHeight NOTIFY layoutChanged)
    // The wipe's steps, in order: {position, durationMs, pauseMs} (the
    // pause runs from the step's start, the move inside it).
    Q_PROPERTY(QVariantList wipeSteps READ wipeSteps CONSTANT)

public:
    explicit NewFeatureSheetViewModel(QObject* parent = nullptr);
    NewFeatureSheetViewModel(std::vector<NewFeatureItem> items, NewFeatureSheetModel::AspectRatio aspectRatio,
                             QObject* parent = nullptr);

    const NewFeatureSheetModel& model() const { return m_model; }

    int currentPage() const { return m_model.currentPage(); }
    int pageCount() const { return static_cast<int>(m_model.items().size()); }
    QString title() const;
    QString pageDescription() const;
    bool hasImage() const;
    bool isSplit() const;
    QUrl imageSource() const;
    QUrl afterImageSource() const;
    bool hasBackButton() const { return m_model.hasBackButton(); }
    QString forwardTitle() const;
    bool forwardShowsChevron() const { return m_model.forwardShowsChevron(); }
    double availableWidth() const { return m_model.availableWidth(); }
    void setAvailableWidth(double width);
    double imageHeight() const { return m_model.currentImageHeight(); }
    double pageAreaHeight() const { return m_model.pageAreaHeight(); }
    QVariantList wipeSteps() const;

    Q_INVOKABLE void forward();
    Q_INVOKABLE void back();
    Q_INVOKABLE void close();

    // The bundled picture `name` (qrc), and its aspect ratio.
    static QUrl pictureUrl(const std::string& name);
    static std::optional<double> bundledAspectRatio(const std::string& name);

signals:
    void pageChanged();
    void layoutChanged();
    // The presenter's onDismiss: store the seen version.
    void dismissed();
    // After `dismissed`: the presenter closes the sheet.
    void closeRequested();

private:
    void pageMoved(int before);

    NewFeatureSheetModel m_model;
};

} // namespace velisto
