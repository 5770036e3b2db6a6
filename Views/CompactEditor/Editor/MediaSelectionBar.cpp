/*
 * Turns a batch of media into what a QML thumbnail strip shows: id and photo entries, the current
 * index and a counter. The owner pushes batch and index in through the setters; a tap only goes
 * out through the select action and changes nothing here.
 */
#include "Views/CompactEditor/Editor/MediaSelectionBar.h"

#include "TuCommon/Localization.h"

#include <QVariantMap>

namespace velisto {

std::string mediaCounterText(std::string_view localizedWord, int currentIndex, int count) {
    return std::string(localizedWord) + " " + std::to_string(currentIndex + 1) + " of " +
           std::to_string(count);
}

MediaSelectionBarModel::MediaSelectionBarModel(std::vector<Medium> inputs, int currentIndex,
                                               SelectAction onSelect, QObject* parent)
    : QObject(parent), m_currentIndex(currentIndex), m_onSelect(std::move(onSelect)) {
    setInputs(std::move(inputs));
}

QString MediaSelectionBarModel::counterText() const {
    return QString::fromStdString(
        mediaCounterText(localized("Media"), m_currentIndex, static_cast<int>(m_media.size())));
}

void MediaSelectionBarModel::setInputs(std::vector<Medium> inputs) {
    QVariantList media;
    for (const Medium& medium : inputs)
        media.append(QVariantMap{{"id", QString::fromStdString(medium.id)},
                                 {"photo", QVariant::fromValue(EngineImageHandle(medium.photo))}});
    // The counter text is built on read from the index and this size, so it needs a signal only
    // when the size differs; the comparison must come before the move replaces m_media.
    const bool countChanged = media.size() != m_media.size();
    m_media = std::move(media);
    emit mediaChanged();
    if (countChanged)
        emit counterTextChanged();
}

void MediaSelectionBarModel::setCurrentIndex(int index) {
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    emit counterTextChanged();
}

void MediaSelectionBarModel::select(int index) {
    if (m_onSelect)
        m_onSelect(index);
}

} // namespace velisto
