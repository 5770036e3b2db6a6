/*
 * Adapts the store to QML by turning its published values and events into Qt signals, and its C++
 * types into Qt ones. The getters read the store on each call and keep no copy here, so a signal
 * only has to tell QML to read again. The store is held by reference and must outlive this object.
 */
#include "Services/Luts/Views/VelistoStoreObject.h"

#include "Services/Store/VelistoStore.h"
#include "TuCommon/Views/MenuContentList.h"

namespace velisto {

VelistoStoreObject::VelistoStoreObject(VelistoStore& store, QObject* parent)
    : QObject(parent), m_store(store) {
    // The lists publish one after another in one step; loadedLUTs comes last.
    m_subscriptions.add(m_store.loadedLUTs().subscribe([this](const auto&) { emit libraryChanged(); }));
    // Shares libraryChanged with the LUT list, as the folder menu and the favourites property both
    // name it as their notifier.
    m_subscriptions.add(m_store.favLuts().subscribe([this](const auto&) { emit libraryChanged(); }));
    m_subscriptions.add(
        m_store.batchEditEnabled().subscribe([this](const auto&) { emit batchEditEnabledChanged(); }));
    m_subscriptions.add(m_store.onReload.connect([this] { emit reloaded(); }));
    m_subscriptions.add(m_store.onError.subscribe([this](const Error& error) {
        emit errorOccurred(QString::fromStdString(error.description),
                           QString::fromStdString(error.recoverySuggestion));
    }));
}

QVariantList VelistoStoreObject::lutFolderMenu() const {
    return menuContentList(m_store.lutFolderMenu());
}

QStringList VelistoStoreObject::favLuts() const {
    QStringList names;
    for (const auto& name : m_store.favLuts().value())
        names.push_back(QString::fromStdString(name));
    return names;
}

bool VelistoStoreObject::batchEditEnabled() const {
    return m_store.batchEditEnabled().value();
}

void VelistoStoreObject::setBatchEditEnabled(bool enabled) {
    // An unchanged value is not passed on. No signal is emitted here, because the subscription
    // made in the constructor does that.
    if (enabled != batchEditEnabled())
        m_store.setBatchEditEnabled(enabled);
}

bool VelistoStoreObject::isMediaEditorActive() const {
    return m_store.isMediaEditorActive();
}

void VelistoStoreObject::setMediaEditorActive(bool active) {
    if (active == isMediaEditorActive())
        return;
    // This flag has no subscription in the constructor, so the setter emits the signal itself,
    // after the store holds the new value.
    m_store.setMediaEditorActive(active);
    emit mediaEditorActiveChanged();
}

bool VelistoStoreObject::isFavorite(const QString& path) const {
    // An empty string from QML stands for no file and becomes nullopt rather than an empty path.
    return m_store.isFavorite(path.isEmpty() ? std::nullopt
                                             : std::optional(std::filesystem::path(path.toStdString())));
}

void VelistoStoreObject::setFavorite(const QString& path, bool isFavorite) {
    m_store.setFavorite(
        path.isEmpty() ? std::nullopt : std::optional(std::filesystem::path(path.toStdString())), isFavorite);
}

void VelistoStoreObject::reload() {
    m_store.reload();
}

} // namespace velisto
