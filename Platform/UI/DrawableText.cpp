#include "Platform/UI/DrawableText.h"

#include <QFontMetricsF>
#include <QList>

namespace velisto {

QString drawableText(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    QString drawable;
    for (const char32_t c : text.toUcs4())
        if (metrics.inFontUcs4(c))
            drawable += QString::fromUcs4(&c, 1);
    return drawable.trimmed();
}

} // namespace velisto
