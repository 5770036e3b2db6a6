#pragma once

// The QML faces of the preview sizing models (PreviewFitting.h): the still
// preview's and the self-sizing image view's. Views create them.

#include "CoreFolder/Preview/PreviewFitting.h"
#include "CoreFolder/Preview/Views/EngineImageHandle.h"

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// EditImagePreviewViewModel for QML. `convertedSizeChanged` follows every
// announcement of the model, an unchanged size included.
class EditImagePreviewModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EditImagePreviewViewModel)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(QSizeF convertedSize READ convertedSize NOTIFY convertedSizeChanged)

public:
    explicit EditImagePreviewModel(QObject* parent = nullptr);

    QSizeF viewSize() const;
    void setViewSize(QSizeF size);
    QSizeF convertedSize() const;
    const EditImagePreviewViewModel& model() const { return m_model; }

    // The preview's refit: the source image's size, or the edited image's
    // when there is no source; without either the current fit is announced again.
    Q_INVOKABLE void refit(const velisto::EngineImageHandle& original,
                           const velisto::EngineImageHandle& edited);
    // A video's refit: its frame size; 0 x 0 (unknown) keeps the current fit.
    Q_INVOKABLE void fitSize(QSizeF size);

signals:
    void viewSizeChanged();
    void convertedSizeChanged();

private:
    EditImagePreviewViewModel m_model;
    Subscription m_subscription;
};

// SelfSizingViewModel for QML.
class SelfSizingModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SelfSizingViewModel)
    Q_PROPERTY(QSizeF viewSize READ viewSize NOTIFY changed)
    Q_PROPERTY(QSizeF convertedSize READ convertedSize NOTIFY changed)
    Q_PROPERTY(bool hasHeight READ hasHeight NOTIFY changed)

public:
    explicit SelfSizingModel(QObject* parent = nullptr);

    QSizeF viewSize() const;
    QSizeF convertedSize() const;
    bool hasHeight() const { return m_model.hasHeight(); }
    const SelfSizingViewModel& model() const { return m_model; }

    // The measured area changed: the image (a 400 x 400 square without one)
    // is fitted into it.
    Q_INVOKABLE void layoutChanged(QSizeF size, const velisto::EngineImageHandle& image);

signals:
    void changed();

private:
    SelfSizingViewModel m_model;
    Subscription m_subscription;
};

} // namespace velisto
