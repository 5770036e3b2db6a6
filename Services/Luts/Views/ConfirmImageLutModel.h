#pragma once

#include "Platform/UI/PixelBufferHandle.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The image-LUT sheet's state: the picture the user adds as a LUT (a file
// or a picked photo with its name), the name typed for it and the layout
// chosen ("Square" 0, "Horizontal" 1). Save is possible once a layout is
// chosen and the name holds more than white space; each Save emits `saved`
// with the LUT type ("haldclut" for Square, "horizontalStrip" otherwise)
// and, for a photo, the trimmed name (a file keeps its own name). The sheet
// writes nothing itself. View-local: the sheet makes one.
class ConfirmImageLutModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl fileUrl READ fileUrl WRITE setFileUrl NOTIFY mediaChanged)
    Q_PROPERTY(velisto::PixelBufferHandle photo READ photo WRITE setPhoto NOTIFY mediaChanged)
    Q_PROPERTY(QString photoName READ photoName WRITE setPhotoName NOTIFY mediaChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(QUrl squareExample READ squareExample CONSTANT)
    Q_PROPERTY(QUrl horizontalExample READ horizontalExample CONSTANT)

public:
    static constexpr int kNoSelection = -1;

    explicit ConfirmImageLutModel(QObject* parent = nullptr) : QObject(parent) {}

    QUrl fileUrl() const { return m_fileUrl; }
    void setFileUrl(const QUrl& url);
    PixelBufferHandle photo() const { return m_photo; }
    void setPhoto(const PixelBufferHandle& photo);
    QString photoName() const { return m_photoName; }
    void setPhotoName(const QString& name);
    bool isPhoto() const { return m_fileUrl.isEmpty(); }
    QString name() const { return m_name; }
    void setName(const QString& name);
    int selection() const { return m_selection; }
    bool canSave() const { return m_selection != kNoSelection && !m_name.trimmed().isEmpty(); }
    QUrl squareExample() const;
    QUrl horizontalExample() const;

    // The first appearance: a photo's own name, or the file's name without
    // its extension. Returns whether the name field should take focus (photo).
    Q_INVOKABLE bool prefillName();
    // A tap on a layout option; the chosen one again changes nothing.
    // Returns whether the choice changed (the option then bounces).
    Q_INVOKABLE bool chooseLayout(int index);
    Q_INVOKABLE void save();
    // "haldclut" for Square (0), "horizontalStrip" for any other choice.
    static QString lutTypeFor(int selection);

signals:
    void mediaChanged();
    void nameChanged();
    void selectionChanged();
    void canSaveChanged();
    // `name` is the trimmed typed name for a photo, empty for a file.
    void saved(const QString& lutType, const QString& name, const QUrl& fileUrl);

private:
    void updateCanSave(bool before);

    QUrl m_fileUrl;
    PixelBufferHandle m_photo;
    QString m_photoName;
    QString m_name;
    int m_selection = kNoSelection;
};

} // namespace velisto
