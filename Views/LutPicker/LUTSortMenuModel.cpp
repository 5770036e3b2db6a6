#include "Views/LutPicker/LUTSortMenuModel.h"

#include "Platform/UI/TipsStore.h"
#include "TuCommon/Localization.h"
#include "Views/LutPicker/LutPickerRules.h"

namespace velisto {
namespace {

QString rawId(LUTSortOption option) {
    const std::string_view raw = rawValue(option);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

} // namespace

LUTSortMenuModel::LUTSortMenuModel(TipsStore* tips, QObject* parent)
    : FilterPanelModel(parent), m_tips(tips) {}

void LUTSortMenuModel::setContext(const FilterPanelContext& context) {
    m_context = context;
    refresh();
}

// A local adapter for each use: a write makes the group hand a new context
// at once, which must not destroy the adapter that is writing.
Binding<payload::Luts> LUTSortMenuModel::value() const {
    return lookupAdapter<payload::Luts>(m_context.toggles, m_context.onAction);
}

void LUTSortMenuModel::refresh() {
    const payload::Luts now = value().get();
    if (now.sortOption == m_shown.sortOption &&
        now.currentFolderIsUserUploaded == m_shown.currentFolderIsUserUploaded &&
        now.currentFolderHasDates == m_shown.currentFolderHasDates)
        return;
    m_shown = now;
    emit changed();
}

QVariantList LUTSortMenuModel::options() const {
    QVariantList options;
    for (LUTSortOption option : offeredSortOptions(m_shown))
        options.push_back(QVariantMap{
            {"id", rawId(option)},
            {"title", QString::fromStdString(localized(rawValue(option)))},
            {"checked", option == m_shown.sortOption},
        });
    return options;
}

QString LUTSortMenuModel::selectedId() const {
    return rawId(m_shown.sortOption);
}

QString LUTSortMenuModel::heading() const {
    return QString::fromStdString(localized("Sort"));
}

QString LUTSortMenuModel::tip() const {
    const std::string_view identifier = tipDefinition(TipId::lutSortStack).identifier;
    return QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()));
}

void LUTSortMenuModel::choose(const QString& id) {
    const std::string raw = id.toStdString();
    const auto option = fromRawValue<LUTSortOption>(raw);
    if (!option)
        return;
    const Binding<payload::Luts> binding = value();
    payload::Luts edited = binding.get();
    edited.sortOption = *option;
    binding.set(edited);
    refresh();
}

void LUTSortMenuModel::tipDismissed() {
    if (m_tips)
        m_tips->setParameter(TipId::lutSortStack, tipkey::hasBeenShown, true);
}

} // namespace velisto
