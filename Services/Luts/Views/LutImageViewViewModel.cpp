/*
 * Renders one LUT's preview to a file and reports each finished attempt to QML. appeared() hands
 * the stored value to load(), whose callback records the path or the failure, picks a new reload
 * id and then emits stateChanged, so readers see all three changes together.
 */
#include "Services/Luts/Views/LutImageViewViewModel.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "TuCommon/Uuid.h"

namespace velisto {

LutImageViewViewModel::LutImageViewViewModel(VSModels::LUTListValue value, LUTRender* renderer,
                                             std::shared_ptr<const PixelBuffer> sample, QObject* parent)
    : QObject(parent), m_value(std::move(value)), m_renderer(renderer), m_sample(std::move(sample)),
      m_id(makeUUIDString()) {}

// Pending callbacks hold their own reference to this flag, so they can still read it once the
// members are gone.
LutImageViewViewModel::~LutImageViewViewModel() {
    *m_alive = false;
}

QUrl LutImageViewViewModel::lutImageUrl() const {
    return m_lutImage ? QUrl::fromLocalFile(QString::fromStdString(m_lutImage->string())) : QUrl();
}

void LutImageViewViewModel::appeared() {
    if (m_renderer)
        load(m_value, *m_renderer);
}

void LutImageViewViewModel::load(const VSModels::LUTListValue& value, LUTRender& renderer) {
    // A success fills m_lutImage and ends further renders. A failure leaves it empty with
    // m_loading false, so the next call tries again.
    if (m_lutImage || !value.lut || m_loading)
        return;
    m_loading = true;
    renderer.loadPreview(*value.lut, m_id, m_sample,
                         [this, alive = m_alive](Expected<std::filesystem::path> file) {
                             if (!*alive)
                                 return;
                             m_loading = false;
                             if (file) {
                                 m_loadFailed = false;
                                 m_lutImage = *file;
                             } else {
                                 m_loadFailed = true;
                             }
                             m_reloadID = QString::fromStdString(makeUUIDString());
                             emit stateChanged();
                         });
}

} // namespace velisto
