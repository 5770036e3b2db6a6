#pragma once

// Text as a font can draw it: characters the font has no glyph for (the
// private-use logo character some texts carry, for one) are left out
// rather than drawn as empty boxes, and the ends are trimmed.

#include <QFont>
#include <QString>

namespace velisto {

QString drawableText(const QString& text, const QFont& font);

} // namespace velisto
