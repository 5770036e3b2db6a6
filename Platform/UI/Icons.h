#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// QML face of the icon map: `Icons.glyph("xmark")` is the text to show in
// `Icons.fontFamily`. The Icon item of this module wraps both.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    explicit Icons(QObject* parent = nullptr);

    // The family of the bundled icon font; loaded on first use.
    static QString iconFontFamily();

    QString fontFamily() const { return iconFontFamily(); }

    // The glyph of a symbol name, or an empty string (and one log line per
    // name) for a name the map does not know.
    Q_INVOKABLE QString glyph(const QString& symbolName) const;
};

} // namespace velisto
