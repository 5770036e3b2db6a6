#include "Platform/UI/PhotoPickerController.h"

#include "TuCommon/Localization.h"

#include <QMetaObject>

#include <algorithm>

namespace velisto {

PhotoPickerController::PhotoPickerController(PhotoLibrary& library, QObject* parent)
    : QObject(parent), m_library(library), m_assets(this) {}

QString PhotoPickerController::title() const {
    const auto& filters = m_configuration.filters;
    const bool onlyVideos = filters.size() == 1 && filters.front() == PhotoPickerFilter::videos;
    const bool onlyImages = filters.size() == 1 && filters.front() == PhotoPickerFilter::images;
    return QString::fromStdString(localized(onlyVideos   ? "Videos"
                                            : onlyImages ? "Photos"
                                                         : "Photos and Videos"));
}

void PhotoPickerController::present(PhotoPickerConfiguration configuration, Completion didFinishPicking) {
    m_configuration = std::move(configuration);
    m_completion = std::move(didFinishPicking);
    m_picked.clear();
    m_assets.setAssets({});
    m_loading = true;
    m_errorText.clear();
    m_presented = true;
    const unsigned presentation = ++m_presentation;
    emit presentedChanged();
    emit loadingChanged();
    emit pickedChanged();

    // The library reads (and adopts new files) off the main thread.
    QPointer<PhotoPickerController> self(this);
    PhotoLibrary* library = &m_library;
    m_reads.start([self, library, presentation] {
        auto assets = library->allAssets();
        QMetaObject::invokeMethod(
            self.data(),
            [self, presentation, assets = std::move(assets)]() mutable {
                if (self && self->m_presentation == presentation)
                    self->showAssets(std::move(assets));
            },
            Qt::QueuedConnection);
    });
}

void PhotoPickerController::showAssets(Expected<std::vector<PhotoAsset>> assets) {
    m_loading = false;
    if (!assets) {
        m_errorText = QString::fromStdString(assets.error().description);
    } else {
        std::erase_if(*assets,
                      [&](const PhotoAsset& a) { return !pickerFilterMatches(m_configuration.filters, a); });
        m_assets.setAssets(std::move(*assets));
    }
    emit loadingChanged();
}

void PhotoPickerController::toggle(int row) {
    if (!m_presented || row < 0 || row >= m_assets.rowCount())
        return;
    if (m_configuration.selectionLimit == 1) {
        m_picked = {row};
        finish(false);
        return;
    }
    if (auto it = std::ranges::find(m_picked, row); it != m_picked.end())
        m_picked.erase(it);
    else if (m_configuration.selectionLimit <= 0 || pickedCount() < m_configuration.selectionLimit)
        m_picked.push_back(row);
    m_assets.setPickOrder(m_picked);
    emit pickedChanged();
}

void PhotoPickerController::add() {
    if (m_presented)
        finish(false);
}

void PhotoPickerController::cancel() {
    if (m_presented)
        finish(true);
}

void PhotoPickerController::finish(bool cancelled) {
    std::vector<PhotoPickerSelection> selections;
    if (!cancelled)
        for (int row : m_picked) {
            const PhotoAsset& asset = m_assets.assets()[static_cast<std::size_t>(row)];
            if (auto provider = ItemProvider::forAsset(m_library, asset))
                selections.push_back({std::move(*provider), asset.localIdentifier});
        }
    m_presented = false;
    ++m_presentation;
    m_picked.clear();
    m_assets.setPickOrder({});
    emit presentedChanged();
    emit pickedChanged();
    if (auto completion = std::exchange(m_completion, {}))
        completion(std::move(selections));
}

} // namespace velisto
