/*
 * Offers the rows built by maskMenuRows to QML as a list model and turns taps back into edits. A
 * change report from the stack rebuilds all rows and then checks whether the qualifier editor
 * still fits the presented mask. Menu choices, add actions and layer switches leave through
 * onActions, while the selection and the qualifier's presentation, pick and matte are written to
 * the stack directly. Either way a rebuild may follow before the call returns, so values taken
 * from the rows are copied before they are handed on.
 */
#include "Views/Masks/MaskMenuViewModel.h"

#include "TuCommon/AppSettings.h"
#include "TuCommon/Localization.h"

namespace velisto {

namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Calls itself for the children and ends at items that have none. Dividers stay in and the order
// is kept, because QML answers with the indices of this list. The actions are left out:
// triggerMenuItem looks them up in m_rows from those indices.
QVariantList menuList(const std::vector<MaskMenuItem>& items) {
    QVariantList out;
    for (const MaskMenuItem& item : items) {
        const char* kind = item.kind == MaskMenuItem::Kind::divider   ? "divider"
                           : item.kind == MaskMenuItem::Kind::submenu ? "submenu"
                                                                      : "button";
        out.push_back(QVariantMap{{"kind", kind},
                                  {"title", qs(item.title)},
                                  {"symbol", qs(item.symbol)},
                                  {"enabled", item.enabled},
                                  {"destructive", item.destructive},
                                  {"keepsMenuOpen", item.keepsMenuOpen},
                                  {"children", menuList(item.children)}});
    }
    return out;
}

const char* rowKindName(MaskMenuRow::Kind kind) {
    switch (kind) {
    case MaskMenuRow::Kind::single:
        return "single";
    case MaskMenuRow::Kind::groupHeader:
        return "groupHeader";
    case MaskMenuRow::Kind::groupedMask:
        return "groupedMask";
    case MaskMenuRow::Kind::baseImage:
        return "baseImage";
    }
    return "single";
}

const char* maskKindName(MaskType::Kind kind) {
    switch (kind) {
    case MaskType::Kind::image:
        return "image";
    case MaskType::Kind::radial:
        return "radial";
    case MaskType::Kind::linear:
        return "linear";
    case MaskType::Kind::draw:
        return "draw";
    case MaskType::Kind::luminanceRange:
        return "luminanceRange";
    }
    return "image";
}

// Looks at the linear, radial and luminance range data only; for a draw or image mask the answer
// is false.
bool isInverted(const MaskType& type) {
    if (const auto* l = type.linear())
        return l->isInverted;
    if (const auto* r = type.radial())
        return r->isInverted;
    if (const auto* q = type.luminanceRange())
        return q->isInverted;
    return false;
}

// What a gradient thumbnail draws, in unit coordinates of its box.
QVariantMap geometryOf(const MaskType& type) {
    // The two gradients have different keys besides the shared centre: ex and ey for a linear one,
    // rx, ry and feathering for a radial one. Every other kind gives an empty map.
    if (const auto* l = type.linear())
        return {{"cx", l->center.x}, {"cy", l->center.y}, {"ex", l->end.x}, {"ey", l->end.y}};
    if (const auto* r = type.radial())
        return {{"cx", r->center.x},
                {"cy", r->center.y},
                {"rx", r->radiusX},
                {"ry", r->radiusY},
                {"feathering", r->feathering}};
    return {};
}

} // namespace

// The change callback and the editor's binding go on using the stack, so it must outlive this
// object. The callback ignores which property changed and rebuilds for all of them. The editor is
// updated once by hand at the end, because a mask may already be presented before the first report
// arrives.
MaskMenuViewModel::MaskMenuViewModel(MaskLayersRender& stack, bool showsLuminanceRangeMask, QObject* parent)
    : QAbstractListModel(parent), m_stack(stack), m_showsLuminanceRangeMask(showsLuminanceRangeMask) {
    m_rows = maskMenuRows(m_stack, m_showsLuminanceRangeMask);
    m_addActions = addLayerActions(m_showsLuminanceRangeMask);
    m_subscription = m_stack.onChange([this](MaskLayersProperty) { rebuild(); });
    updateQualifierEditor();
}

MaskMenuViewModel::~MaskMenuViewModel() = default;

void MaskMenuViewModel::rebuild() {
    // Qt requires the rows to be replaced between the begin and end calls, or views would keep
    // indices into rows that are gone. The editor is updated after the reset, so whoever hears its
    // signal finds the new rows in place.
    beginResetModel();
    m_rows = maskMenuRows(m_stack, m_showsLuminanceRangeMask);
    m_addActions = addLayerActions(m_showsLuminanceRangeMask);
    endResetModel();
    emit rowsChanged();
    updateQualifierEditor();
}

// Keeps at most one editor, tied to the mask named in m_qualifierMaskID. While that mask stays
// presented the editor object is left alone, so an edit whose own write leads back here does not
// lose its editor. If nothing is presented, or the presented id yields no qualifier data, the
// editor is dropped and none is made.
void MaskMenuViewModel::updateQualifierEditor() {
    const std::optional<std::string>& presented = m_stack.presentedLuminanceRangeMaskID();
    auto binding = presented ? m_stack.luminanceRangeData(*presented) : std::nullopt;
    const std::string wanted = binding ? *presented : std::string();
    if (wanted == m_qualifierMaskID)
        return;
    // Stored before the editor is replaced and the signal sent, so a nested call for the same mask
    // returns early.
    m_qualifierMaskID = wanted;
    // The old editor may be the one whose signal got here: freed later.
    if (m_qualifierEditor)
        m_qualifierEditor.release()->deleteLater();
    if (binding) {
        MaskLayersRender* stack = &m_stack;
        const std::string id = wanted;
        // Both lambdas hold their own copy of the id, so the binding keeps naming this mask after
        // another one is presented. An empty picking id compares unequal to it and reads as false.
        ValueBinding<bool> isPicking{[stack, id] { return stack->pickingQualifierMaskID() == id; },
                                     [stack, id](const bool& picking) {
                                         stack->setPickingQualifierMaskID(
                                             picking ? std::optional<std::string>(id) : std::nullopt);
                                     }};
        m_qualifierEditor = std::make_unique<HSLQualifierControlViewModel>(*binding, std::move(isPicking));
        connect(m_qualifierEditor.get(), &HSLQualifierControlViewModel::editingChanged, this,
                &MaskMenuViewModel::qualifierEditingChanged);
        connect(m_qualifierEditor.get(), &HSLQualifierControlViewModel::dismissRequested, this,
                &MaskMenuViewModel::dismissQualifier);
        // Switching the matte off in the middle of an edit removes it at once. Switching it on
        // does nothing here; the next editing report reads the setting and brings the matte up.
        connect(m_qualifierEditor.get(), &HSLQualifierControlViewModel::showMatteWhileEditingChanged, this,
                [this](bool shows) {
                    if (!shows && m_stack.qualifierEditingMaskID())
                        m_stack.setQualifierEditingMaskID(std::nullopt);
                });
    }
    emit qualifierEditorChanged();
}

// With mask A presented and the setting on, true makes A the matte's mask and false clears it;
// with the setting off, both clear it. onQualifierEditing hears every report whatever the setting
// is.
void MaskMenuViewModel::qualifierEditingChanged(bool editing) {
    const std::optional<std::string>& presented = m_stack.presentedLuminanceRangeMaskID();
    const std::optional<std::string> wanted =
        editing && AppSettings::qualifierShowsMatteWhileEditing().value() ? presented : std::nullopt;
    // The range sliders report true on every drag step, so comparing first spares the stack a
    // repeated write of the same id.
    if (m_stack.qualifierEditingMaskID() != wanted)
        m_stack.setQualifierEditingMaskID(wanted);
    if (onQualifierEditing)
        onQualifierEditing(editing);
}

void MaskMenuViewModel::dismissQualifier() {
    // The stack ends the qualifier's pick and matte with its editor.
    m_stack.setPresentedLuminanceRangeMaskID(std::nullopt);
}

// The list is flat: a valid parent is itself a row, and rows have no children.
int MaskMenuViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// QML delegates reach a value by these names, so a role added to data() needs an entry here as
// well.
QHash<int, QByteArray> MaskMenuViewModel::roleNames() const {
    return {{RowKindRole, "rowKind"},
            {RowIDRole, "rowID"},
            {NameRole, "name"},
            {HighlightRole, "highlight"},
            {ShowsSwitchRole, "showsSwitch"},
            {LayerEnabledRole, "layerEnabled"},
            {ShowsMenuRole, "showsMenu"},
            {MenuRole, "menu"},
            {ThumbKindRole, "thumbKind"},
            {ThumbMaskKindRole, "thumbMaskKind"},
            {ThumbSymbolRole, "thumbSymbol"},
            {ThumbSubtractRole, "thumbSubtract"},
            {ThumbInvertedRole, "thumbInverted"},
            {ThumbGeometryRole, "thumbGeometry"},
            {ConnectorIsLastRole, "connectorIsLast"},
            {DividerAfterRole, "dividerAfter"}};
}

// An index out of range or an unknown role gives an invalid QVariant. Nested menus are converted
// anew on each request for MenuRole.
QVariant MaskMenuViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const MaskMenuRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case RowKindRole:
        return QString(rowKindName(row.kind));
    case RowIDRole:
        return qs(row.id);
    case NameRole:
        return qs(row.name);
    case HighlightRole:
        return row.highlight == MaskMenuRow::Highlight::full    ? QStringLiteral("full")
               : row.highlight == MaskMenuRow::Highlight::group ? QStringLiteral("group")
                                                                : QStringLiteral("none");
    case ShowsSwitchRole:
        return row.showsSwitch;
    case LayerEnabledRole:
        return row.layerEnabled;
    case ShowsMenuRole:
        return row.showsMenu;
    case MenuRole:
        return menuList(row.menu);
    case ThumbKindRole:
        return row.thumbnail.kind == MaskThumbnail::Kind::composite  ? QStringLiteral("composite")
               : row.thumbnail.kind == MaskThumbnail::Kind::kindIcon ? QStringLiteral("kindIcon")
                                                                     : QStringLiteral("preview");
    case ThumbMaskKindRole:
        return QString(maskKindName(row.thumbnail.mask.kind()));
    case ThumbSymbolRole:
        return qs(row.thumbnail.symbol);
    case ThumbSubtractRole:
        return row.thumbnail.subtractBadge;
    case ThumbInvertedRole:
        return isInverted(row.thumbnail.mask);
    case ThumbGeometryRole:
        return geometryOf(row.thumbnail.mask);
    case ConnectorIsLastRole:
        return row.connectorIsLast;
    case DividerAfterRole:
        return row.dividerAfter;
    }
    return {};
}

QString MaskMenuViewModel::title() const {
    // The namespace is spelled out because the member function localized would otherwise hide the
    // free one. Upper case is applied after the translation, so the lookup uses the key as
    // written.
    return qs(velisto::localized("Masks & Layers")).toUpper();
}

QString MaskMenuViewModel::localized(const QString& key) const {
    return qs(velisto::localized(key.toStdString()));
}

// Dividers are listed too, so that an index in this list is also the index triggerAddAction
// expects.
QVariantList MaskMenuViewModel::addActions() const {
    QVariantList out;
    for (const MaskMenuAction& action : m_addActions) {
        const bool isDivider = action.type.kind == MaskMenuActionType::Kind::divider;
        out.push_back(QVariantMap{{"kind", isDivider ? "divider" : "button"},
                                  {"title", qs(action.type.title())},
                                  {"symbol", qs(action.type.systemImage())}});
    }
    return out;
}

void MaskMenuViewModel::setSmallState(bool small) {
    // Setting the same value again sends no signal, so a QML binding that writes the value back
    // cannot loop.
    if (m_isSmallState == small)
        return;
    m_isSmallState = small;
    emit smallStateChanged();
}

// All edits leave through here, and onActions is not called with an empty batch.
void MaskMenuViewModel::send(std::vector<MaskMenuActionType> actions) {
    if (onActions && !actions.empty())
        onActions(actions);
}

void MaskMenuViewModel::tapRow(int index) {
    if (index < 0 || index >= rowCount())
        return;
    // A copy, because select may lead to a rebuild that replaces m_rows before onSelect runs. For
    // the base image row it is empty.
    const std::optional<std::string> id = m_rows[static_cast<std::size_t>(index)].selectsID;
    m_stack.select(id);
    if (onSelect)
        onSelect(id);
}

// The path has one child index per menu level: on a group header, 0 then 1 is Add, then Radial
// Mask. A step outside its list ends the call without an edit, and so does a path that stops at a
// submenu, a divider or a disabled item.
void MaskMenuViewModel::triggerMenuItem(int index, const QVariantList& path) {
    if (index < 0 || index >= rowCount() || path.isEmpty())
        return;
    const std::vector<MaskMenuItem>* items = &m_rows[static_cast<std::size_t>(index)].menu;
    const MaskMenuItem* item = nullptr;
    for (const QVariant& step : path) {
        const int i = step.toInt();
        if (!items || i < 0 || i >= static_cast<int>(items->size()))
            return;
        item = &(*items)[static_cast<std::size_t>(i)];
        items = &item->children;
    }
    if (!item || item->kind != MaskMenuItem::Kind::button || !item->enabled)
        return;
    // The rows are rebuilt by the edit: send a copy.
    send(item->actions);
}

void MaskMenuViewModel::triggerAddAction(int index) {
    if (index < 0 || index >= static_cast<int>(m_addActions.size()))
        return;
    // Copied out of m_addActions, which a rebuild set off by the edit would replace.
    const MaskMenuActionType type = m_addActions[static_cast<std::size_t>(index)].type;
    if (type.kind != MaskMenuActionType::Kind::divider)
        send({type});
}

void MaskMenuViewModel::toggleLayerEdits(int index) {
    if (index < 0 || index >= rowCount())
        return;
    // The action names the layer, so a grouped mask's row would switch its whole layer and not
    // just that mask.
    send({MaskMenuActionType::make(MaskMenuActionType::Kind::toggleLayerEdits,
                                   m_rows[static_cast<std::size_t>(index)].layerID)});
}

void MaskMenuViewModel::done() {
    if (onDone)
        onDone();
}

// Gives a picture for a group's combined mask, a draw mask or a qualifier. Linear and radial masks
// return an empty handle, since the view gets their shape through ThumbGeometryRole; so do icon
// rows and the base image.
EngineImageHandle MaskMenuViewModel::thumbnailImage(int index) {
    if (index < 0 || index >= rowCount())
        return {};
    const MaskMenuRow& row = m_rows[static_cast<std::size_t>(index)];
    if (row.thumbnail.kind == MaskThumbnail::Kind::composite) {
        // The row holds only the layer's id, so the layer is looked up in the stack; if it is not
        // found, the handle stays empty.
        for (const ImageLayers::Container& layer : m_stack.maskLayers())
            if (layer.id == row.layerID)
                return m_stack.compositeMaskPreview(layer, {96, 96});
        return {};
    }
    if (row.thumbnail.kind != MaskThumbnail::Kind::preview)
        return {};
    if (const DrawMaskData* draw = row.thumbnail.mask.draw()) {
        // The renderer is registered under the id inside the draw data, which is not taken from
        // the row. Without a renderer there is no picture.
        if (auto renderer = m_stack.registry().renderer(draw->id))
            return renderer->currentMaskImage();
        return {};
    }
    if (const LuminanceRangeMaskData* qualifier = row.thumbnail.mask.luminanceRange()) {
        // A qualifier's mask is computed from the colours of the source image, so without that
        // image there is nothing to show.
        if (!m_stack.previewSourceImage())
            return {};
        return makeLuminanceRangeMaskImage(*qualifier, m_stack.previewSourceImage(), qualifier->isInverted,
                                           false);
    }
    return {};
}

} // namespace velisto
