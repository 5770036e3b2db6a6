/*
 * Converts between the values QML works with (enum numbers, strings, QSizeF, QVariant) and the
 * optionals and enums of the shared model. Calls go straight down to the model, and the face keeps
 * no copy of the stored properties. Changes come back through one callback, modelChanged, which
 * turns the announced property name into a Qt signal and then compares a fresh snapshot of the
 * derived values with the last one announced. A write from QML is therefore notified by the
 * model's announcement, not by the setter.
 */
#include "Views/CompactEditor/Controls/ButtonsBottomModel.h"

#include "GradingTools/Values/RawValueTable.h"

#include <cstring>

namespace velisto {

namespace {

using Face = ButtonsBottomModel;

// The cast relies on Tab and FirstButtonType listing the tabs in the same order from 0: Film is 1
// and becomes FirstButtonType::film. NoTab (-1) and numbers above ExportLUT become "no tab".
std::optional<FirstButtonType> tabOf(Face::Tab tab) {
    if (tab < Face::Filters || tab > Face::ExportLUT)
        return std::nullopt;
    return static_cast<FirstButtonType>(tab);
}

Face::Tab faceTab(std::optional<FirstButtonType> tab) {
    return tab ? static_cast<Face::Tab>(*tab) : Face::NoTab;
}

// A name that matches no raw value gives no group. The property setter then clears the selection,
// while the invokable methods ignore the call.
std::optional<SliderGroup> groupOf(const QString& name) {
    return fromRawValue<SliderGroup>(name.toStdString());
}

QString groupName(std::optional<SliderGroup> group) {
    if (!group)
        return {};
    // The length is passed along, so the raw value need not be zero-terminated.
    const auto raw = rawValue(*group);
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

// The stored properties by the name the model announces them with.
struct StoredSignal {
    const char* name;
    void (Face::*signal)();
};
// Each name must equal the string that the matching setter of ButtonsBottomViewModel passes to
// store(). A name that is not found here emits no stored-property signal and gives no error, so a
// new stored property needs a row.
constexpr StoredSignal kStoredSignals[] = {
    {"selectedFirstButton", &Face::selectedFirstButtonChanged},
    {"visiblePrimary", &Face::visiblePrimaryChanged},
    {"selectedSliderGroup", &Face::selectedSliderGroupChanged},
    {"filmPanelEnabled", &Face::filmPanelEnabledChanged},
    {"savedMainSelection", &Face::savedMainSelectionChanged},
    {"savedFilmSelection", &Face::savedFilmSelectionChanged},
    {"showFilterGroups", &Face::showFilterGroupsChanged},
    {"showContent", &Face::showContentChanged},
    {"showExpandedBase", &Face::showExpandedBaseChanged},
    {"contentSize", &Face::contentSizeChanged},
    {"scrollToId", &Face::scrollToIdChanged},
    {"overlayContentHeight", &Face::overlayContentHeightChanged},
    {"panelTopY", &Face::panelTopYChanged},
    {"mainSectionHeight", &Face::mainSectionHeightChanged},
};

} // namespace

ButtonsBottomModel::ButtonsBottomModel(QObject* parent)
    : ButtonsBottomModel(std::make_shared<ButtonsBottomViewModel>(), parent) {}

// The members are initialised in declaration order, and derived() reads m_model, so m_model has to
// stay declared before m_announced. The first snapshot is taken before subscribing, which lets the
// first change be compared with real values. The model must not be null.
ButtonsBottomModel::ButtonsBottomModel(std::shared_ptr<ButtonsBottomViewModel> model, QObject* parent)
    : QObject(parent), m_model(std::move(model)), m_announced(derived()),
      m_changes(m_model->changed.connect([this](const char* property) { modelChanged(property); })) {}

ButtonsBottomModel::~ButtonsBottomModel() = default;

ButtonsBottomModel::Derived ButtonsBottomModel::derived() const {
    return {m_model->isSliderGroupOpen(), m_model->contentPanelHeight(), m_model->bottomChromeHeight(),
            m_model->visibleSliderGroups()};
}

// One stored write can move several derived values. With the Presets tab selected and the content
// hidden, showExpandedBase going true raises bottomChromeHeight from 0 to 52, so both signals are
// emitted.
void ButtonsBottomModel::modelChanged(const char* property) {
    for (const StoredSignal& stored : kStoredSignals) {
        // Compares the text, since equal literals in two source files may have different
        // addresses.
        if (std::strcmp(stored.name, property) == 0) {
            emit(this->*stored.signal)();
            break;
        }
    }
    const Derived now = derived();
    // The new snapshot is stored before any derived signal goes out. A slot that writes to the
    // model re-enters this method and then compares with current values, not with the old ones.
    const Derived before = std::exchange(m_announced, now);
    if (now.isSliderGroupOpen != before.isSliderGroupOpen)
        emit isSliderGroupOpenChanged();
    if (now.contentPanelHeight != before.contentPanelHeight)
        emit contentPanelHeightChanged();
    if (now.bottomChromeHeight != before.bottomChromeHeight)
        emit bottomChromeHeightChanged();
    if (now.visibleSliderGroups != before.visibleSliderGroups)
        emit visibleSliderGroupsChanged();
}

Face::Tab ButtonsBottomModel::selectedFirstButton() const {
    return faceTab(m_model->selectedFirstButton());
}

void ButtonsBottomModel::setSelectedFirstButton(Tab tab) {
    m_model->setSelectedFirstButton(tabOf(tab));
}

Face::Tab ButtonsBottomModel::visiblePrimary() const {
    return faceTab(m_model->visiblePrimary());
}

void ButtonsBottomModel::setVisiblePrimary(Tab tab) {
    m_model->setVisiblePrimary(tabOf(tab));
}

QString ButtonsBottomModel::selectedSliderGroup() const {
    return groupName(m_model->selectedSliderGroup());
}

void ButtonsBottomModel::setSelectedSliderGroup(const QString& group) {
    m_model->setSelectedSliderGroup(groupOf(group));
}

QString ButtonsBottomModel::savedMainSelection() const {
    return groupName(m_model->savedMainSelection());
}

QString ButtonsBottomModel::savedFilmSelection() const {
    return groupName(m_model->savedFilmSelection());
}

QSizeF ButtonsBottomModel::contentSize() const {
    return {m_model->contentSize().width, m_model->contentSize().height};
}

void ButtonsBottomModel::setContentSize(QSizeF size) {
    m_model->setContentSize({size.width(), size.height()});
}

QString ButtonsBottomModel::scrollToId() const {
    const auto id = m_model->scrollToId();
    return id ? QString::fromStdString(*id) : QString();
}

// An empty string stands for "no id", the reverse of what scrollToId() returns for an unset one.
void ButtonsBottomModel::setScrollToId(const QString& id) {
    m_model->setScrollToId(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
}

QVariant ButtonsBottomModel::contentPanelHeight() const {
    const auto height = m_model->contentPanelHeight();
    // An invalid QVariant reaches QML as undefined, which keeps "sized by its content" distinct
    // from a height of 0.
    return height ? QVariant(*height) : QVariant();
}

QStringList ButtonsBottomModel::visibleSliderGroups() const {
    QStringList names;
    for (SliderGroup group : m_model->visibleSliderGroups())
        names << groupName(group);
    return names;
}

// NoTab is ignored here, whereas setSelectedFirstButton takes it as a request to clear the tab.
void ButtonsBottomModel::tapTab(Tab tab) {
    if (const auto chosen = tabOf(tab))
        m_model->tabButtonTapped(*chosen);
}

void ButtonsBottomModel::selectFirstButton(Tab tab) {
    if (const auto chosen = tabOf(tab))
        m_model->selectFirstButton(*chosen);
}

void ButtonsBottomModel::showTab(Tab tab) {
    if (const auto chosen = tabOf(tab))
        m_model->showTab(*chosen);
}

void ButtonsBottomModel::selectSliderGroup(const QString& group) {
    if (const auto chosen = groupOf(group))
        m_model->selectSliderGroup(*chosen);
}

void ButtonsBottomModel::openSliderGroup(const QString& group) {
    if (const auto chosen = groupOf(group))
        m_model->openSliderGroup(*chosen);
}

void ButtonsBottomModel::closePanel() {
    m_model->closePanel();
}

void ButtonsBottomModel::runTransition(Target target, bool staggered) {
    using Panel = ButtonsBottomViewModel::BottomPanelTarget;
    // Indexed by Target, so the order must follow that enum: FiltersContent is 2 and picks
    // Panel::filtersContent.
    static constexpr Panel kTargets[] = {Panel::collapsed, Panel::filtersGroups, Panel::filtersContent,
                                         Panel::presets, Panel::masks};
    // Keeps a number outside the enum from indexing past the table.
    if (target < Collapsed || target > MasksTarget)
        return;
    m_model->runTransition(kTargets[target],
                           staggered ? TransitionStyle::staggered : TransitionStyle::immediate);
}

} // namespace velisto
