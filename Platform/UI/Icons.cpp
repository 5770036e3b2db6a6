/*
 * Turns symbol names into text for the bundled icon font: glyph() finds the code point in the icon
 * map, and the text shows as an icon only when drawn in the family iconFontFamily() returns.
 */
#include "Platform/UI/Icons.h"

#include "Platform/UI/IconMap.h"

#include <QFontDatabase>
#include <QSet>
#include <QStringList>

#include <spdlog/spdlog.h>

namespace velisto {

Icons::Icons(QObject* parent) : QObject(parent) {}

QString Icons::iconFontFamily() {
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/velisto/fonts/materialdesignicons.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed load gives an id without families. The empty family is kept like a good one, so
        // the load is not tried again.
        if (families.isEmpty()) {
            spdlog::error("The bundled icon font could not be loaded; icons show as empty text");
            return QString();
        }
        return families.front();
    }();
    return family;
}

QString Icons::glyph(const QString& symbolName) const {
    const QByteArray name = symbolName.toUtf8();
    if (const auto codePoint = iconCodePoint(std::string_view(name.constData(), name.size()))) {
        const char32_t ucs4[] = {*codePoint};
        // fromUcs4 writes a code point above U+FFFF as a surrogate pair, which one QChar could not
        // hold.
        return QString::fromUcs4(ucs4, 1);
    }
    static QSet<QString> reported;
    if (!symbolName.isEmpty() && !reported.contains(symbolName)) {
        reported.insert(symbolName);
        spdlog::warn("No icon for the symbol name '{}'", name.toStdString());
    }
    return QString();
}

} // namespace velisto
