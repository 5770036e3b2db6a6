/*
 * Presents the filter panel to the Qt views: it turns names and indexes from the views into calls
 * on FiltersPanel, and the panel's state into Qt values. Edits travel from a control model through
 * the panel to the render controller, whose change notice comes back here and is announced as
 * filtersChanged. That same notice refills the control models, except while one of them is the
 * source of the edit, which m_writing marks. Menu clicks are resolved by rebuilding the menu and
 * indexing into it.
 */
#include "Features/VideoDetails/FilterPanel/FiltersViewModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Platform/UI/TipsStore.h"
#include "Presets/SavedEdit/VSFilterType.h"
#include "Services/Luts/Views/LutGalleryFullViewModel.h"
#include "Services/Luts/Views/VelistoStoreObject.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/Views/ColorPickerCoordinator.h"
#include "TuCommon/Views/MenuContentList.h"
#include "Views/ClassicLuts/LutFiltersViewModel.h"
#include "Views/CompactEditor/Controls/GrainFiltersModel.h"
#include "Views/CompactEditor/Controls/HLSControlModel.h"
#include "Views/LUTGalleryView/LUTGalleryFullModel.h"

#include <algorithm>

namespace velisto {

namespace {

using SheetChoice = FiltersPanel::SheetChoice;
using Entry = FilterPanelMenuEntry;

QString qs(std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An unknown name gives no section; the callers below then do nothing or return an empty value.
std::optional<FiltersSection> section(const QString& raw) {
    return filtersSectionFromRawValue(raw.toStdString());
}

// No sheet is the empty string. The other names must stay equal to those setSheetChoice() parses,
// so that a name read here can be written back.
QString sheetName(const std::optional<SheetChoice>& choice) {
    if (!choice)
        return {};
    switch (*choice) {
    case SheetChoice::gallery:
        return "gallery";
    case SheetChoice::cineonTut:
        return "cineonTut";
    case SheetChoice::rec709Transform:
        return "rec709Transform";
    }
    return {};
}

QString kindName(Entry::Kind kind) {
    switch (kind) {
    case Entry::Kind::syncFolder:
        return "sync";
    case Entry::Kind::gallery:
        return "gallery";
    case Entry::Kind::folder:
        return "folder";
    case Entry::Kind::submenu:
        return "submenu";
    case Entry::Kind::divider:
        return "divider";
    case Entry::Kind::tutorial:
    // The single tutorial and the submenu share one name, so a view cannot tell them apart by
    // kind.
    case Entry::Kind::tutorials:
        return "tutorials";
    }
    return "divider";
}

// The halation tint as the picker shows it: the stored RGBA (0...1 per
// channel), opaque; with none stored, the warm red the halation glows in.
constexpr RGBA kDefaultHalationColor{1.0, 0.3, 0.15, 1.0};

} // namespace

FiltersViewModel::FiltersViewModel(EditorPreviewPlayer* editor, VelistoStoreObject* store,
                                   LutGalleryViewModel* gallery, TipsStore* tips, QObject* parent)
    : FiltersViewModel(editor, store, gallery, tips, DefaultsStore::standard(), mainDispatcher(), parent) {}

// The editor and the store are dereferenced during construction and must not be null, while the
// gallery may be.
FiltersViewModel::FiltersViewModel(EditorPreviewPlayer* editor, VelistoStoreObject* store,
                                   LutGalleryViewModel* gallery, TipsStore* tips, DefaultsStore& defaults,
                                   MainDispatcher& dispatcher, QObject* parent)
    : QObject(parent), m_editor(editor), m_player(editor->sharedPlayer()), m_store(store), m_gallery(gallery),
      m_tips(tips), m_defaults(defaults) {
    // Built before the models below, whose handlers call into it.
    m_panel = std::make_unique<FiltersPanel>(FiltersPanel::Dependencies{
        .player = *m_player,
        .store = store->store(),
        .defaults = defaults,
        .dispatcher = dispatcher,
        .scope = static_cast<QObject*>(editor),
    });
    m_lutList =
        new LutFiltersViewModel(m_player, store->store().lutsStore(), gallery ? gallery->renderer() : nullptr,
                                gallery ? gallery->inputImage() : nullptr, this);
    // A change in the list asks for a forced render directly, without passing through the panel's
    // filter setters.
    connect(m_lutList, &LutFiltersViewModel::changed, this, [this] { m_panel->refreshPreview(true); });

    m_grain = new GrainFiltersModel(this);
    connect(m_grain, &GrainFiltersModel::selection, this, [this] {
        // The panel's assignment triggers the controller's change notice. With the flag set, that
        // notice skips syncControls(), so the model is not refilled from its own edit while it is
        // still reporting it.
        m_writing = true;
        m_panel->setGrain(m_grain->filter());
        m_writing = false;
    });
    m_hsl = new HLSControlModel(this);
    connect(m_hsl, &HLSControlModel::update, this, [this] {
        m_writing = true;
        m_panel->setHSL(m_hsl->filter());
        m_writing = false;
    });
    // The colour-grade wheels edit the classic set's colour grade; the
    // panel's own subscriptions record the undo step when a wheel's drag
    // or a blending row's drag of this scope ends.
    m_colorGrade = new ColorGradeSliderModel(editor, this);
    // Reads the controller at each call instead of keeping a copy, so the wheels start from the
    // current grade after an undo or a change made elsewhere.
    m_colorGrade->configure({[this] { return m_player->renderController().filtersV1().colorGrade; },
                             [this](const VSModels::ColorGradeFilters& colorGrade) {
                                 m_writing = true;
                                 m_panel->setColorGrade(colorGrade);
                                 m_writing = false;
                             }},
                            {});
    m_colorPicker = new ColorPickerCoordinator(
        [this](const QColor& colour) {
            // The picker's alpha is dropped: the tint is stored opaque. The flag m_writing isn't
            // needed here, as syncControls() does not write to the picker.
            m_panel->setHalationColor(RGBA{colour.redF(), colour.greenF(), colour.blueF(), 1.0});
        },
        [] {}, this);

    m_subscriptions.add(m_panel->onChange([this](FiltersPanel::Change change) {
        switch (change) {
        case FiltersPanel::Change::sections:
            emit sectionsChanged();
            break;
        case FiltersPanel::Change::sheet:
            emit sheetChanged();
            break;
        case FiltersPanel::Change::syncMessage:
            emit syncMessageChanged();
            break;
        // Nothing is emitted for a filter edit, because the controller's own notice below emits
        // filtersChanged; doing it here too would announce one edit twice.
        case FiltersPanel::Change::filters:
            break;
        }
    }));
    m_subscriptions.add(m_player->renderController().onChange([this](RenderControllerProperty property) {
        if (property != RenderControllerProperty::filtersV1)
            return;
        // Raised before the signal, so a listener that reads the revision gets the new number. It
        // counts changes from any origin, this panel's edits included.
        ++m_revision;
        // A change that did not come from the grain, HSL or colour-grade model must be copied into
        // them, or they would go on from stale values and write those back with the next edit.
        if (!m_writing)
            syncControls();
        emit filtersChanged();
    }));
    // The check marks and the sync entry depend on the chosen folder and the other rows on the
    // library, so either change means that the menu has to be read again.
    m_subscriptions.add(m_player->onChange([this](VideoControllerProperty property) {
        if (property == VideoControllerProperty::selectedLUTFolder)
            emit menuChanged();
    }));
    connect(store, &VelistoStoreObject::libraryChanged, this, &FiltersViewModel::menuChanged);
    // The subscriptions report later changes; the values the controller already holds have to be
    // fetched once here.
    syncControls();
}

FiltersViewModel::~FiltersViewModel() = default;

void FiltersViewModel::syncControls() {
    const Filters& filters = m_player->renderController().filtersV1();
    m_grain->setFilter(filters.filmGrainFilter);
    m_hsl->setFilter(filters.hsl);
    m_colorGrade->refresh();
}

QObject* FiltersViewModel::scope() const {
    return m_editor;
}

QStringList FiltersViewModel::activeSections() const {
    QStringList names;
    // The set iterates in enumerator order, so the names come out in that order and not in the
    // order in which the sections were opened.
    for (FiltersSection s : m_panel->activeSections())
        names << qs(rawValue(s));
    return names;
}

QColor FiltersViewModel::halationColor() const {
    const RGBA c = m_player->renderController().filtersV1().halation.colorHex.value_or(kDefaultHalationColor);
    // Clamping keeps a stored channel outside the range usable: 1.2 becomes 1.0 and -0.1 becomes
    // 0. Alpha is not passed, so the colour is opaque whatever was stored.
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.red, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.green, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.blue, 0.0, 1.0)));
}

QVariantList FiltersViewModel::menuEntries() const {
    QVariantList entries;
    // A row's place in this list is the index that chooseEntry() and chooseSubmenuItem() expect,
    // so a view that leaves out rows must still count them. The selection mode is not exported; it
    // is read again from the rebuilt entry.
    for (const Entry& entry : m_panel->menu()) {
        entries.append(QVariantMap{
            {"kind", kindName(entry.kind)},
            {"id", QString::fromStdString(entry.id)},
            {"text", QString::fromStdString(entry.text)},
            {"systemImage", entry.systemImage ? QString::fromStdString(*entry.systemImage) : QString()},
            {"checked", entry.checked},
            {"content", menuContentList(entry.content)},
        });
    }
    return entries;
}

QString FiltersViewModel::selectedFolderID() const {
    const auto& folder = m_player->selectedLUTFolder();
    return folder ? QString::fromStdString(folder->id) : QString();
}

QString FiltersViewModel::lutSyncMessage() const {
    const auto& message = m_panel->lutSyncMessage();
    return message ? QString::fromStdString(*message) : QString();
}

QString FiltersViewModel::sheetChoice() const {
    return sheetName(m_panel->sheetChoice());
}

void FiltersViewModel::setSheetChoice(const QString& choice) {
    // Stays empty for the empty string and for unknown names, which closes the sheet.
    std::optional<SheetChoice> next;
    if (choice == "gallery")
        next = SheetChoice::gallery;
    else if (choice == "cineonTut")
        next = SheetChoice::cineonTut;
    else if (choice == "rec709Transform")
        next = SheetChoice::rec709Transform;
    // The screen loads the folders at every opening.
    if (next == SheetChoice::gallery && !m_galleryFull && m_gallery) {
        m_galleryFull = new LutGalleryFullViewModel(m_store->store(), m_gallery->renderer(),
                                                    m_gallery->inputImage(), m_defaults, {}, this);
        m_galleryFullScreen = new LUTGalleryFullModel(*m_galleryFull, m_store->store(), this);
    }
    m_panel->setSheetChoice(next);
}

QObject* FiltersViewModel::galleryFull() const {
    return m_galleryFullScreen;
}

void FiltersViewModel::viewDidLoad() {
    m_panel->viewDidLoad();
}

bool FiltersViewModel::isOpen(const QString& name) const {
    const auto s = section(name);
    return s && m_panel->isOpen(*s);
}

void FiltersViewModel::toggle(const QString& name) {
    if (const auto s = section(name))
        m_panel->toggle(*s);
}

QString FiltersViewModel::sectionTitle(const QString& name) const {
    const auto s = section(name);
    // Qualified because the member function of the same name hides the free one.
    return s ? QString::fromStdString(velisto::sectionTitle(*s)) : QString();
}

QVariantList FiltersViewModel::sliders(const QString& name) const {
    QVariantList rows;
    const auto s = section(name);
    if (!s)
        return rows;
    // Copied once for the whole loop, as record() is applied to a set that can be modified. The
    // type alone is read from it; a row carries no value, and the view gets that through value()
    // with the row's field.
    Filters filters = m_player->renderController().filtersV1();
    for (const SectionSlider& slider : sectionSliders(*s)) {
        const VSFilterType type = slider.record(filters).type;
        const QString track = slider.track == SectionSlider::Track::temp   ? "temp"
                              : slider.track == SectionSlider::Track::tint ? "tint"
                                                                           : "normal";
        rows.append(QVariantMap{{"field", qs(slider.field)},
                                {"kind", qs(rawValue(type))},
                                {"track", track},
                                {"fromMidpoint", slider.percent == SectionSlider::Percent::fromMidpoint}});
    }
    return rows;
}

double FiltersViewModel::value(const QString& field) const {
    const SectionSlider* slider = sectionSlider(field.toStdString());
    // An unknown field reads as 0, and writing to one is ignored in setValue().
    return slider ? m_panel->value(*slider) : 0;
}

void FiltersViewModel::setValue(const QString& field, double value) {
    if (const SectionSlider* slider = sectionSlider(field.toStdString()))
        m_panel->setValue(*slider, value);
}

void FiltersViewModel::refreshPreview(bool force) {
    m_panel->refreshPreview(force);
}

void FiltersViewModel::chooseEntry(int index) {
    // A local copy of the menu, which keeps `entry` valid while the action changes the folder or
    // sheet the menu was built from.
    const auto entries = m_panel->menu();
    // An index without a row is ignored: with 8 entries, both -1 and 8 do nothing.
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const Entry& entry = entries[static_cast<std::size_t>(index)];
    switch (entry.kind) {
    case Entry::Kind::syncFolder:
        m_panel->syncLinkedFolder(entry.id);
        break;
    case Entry::Kind::gallery:
        setSheetChoice("gallery");
        break;
    case Entry::Kind::folder:
        m_panel->selectFolder(MenuItem{entry.id, entry.text, std::nullopt}, entry.selection);
        break;
    // Dividers do nothing, and picks inside a submenu arrive through chooseSubmenuItem() instead.
    default:
        break;
    }
}

void FiltersViewModel::chooseSubmenuItem(int index, const QVariantMap& item) {
    const auto entries = m_panel->menu();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const Entry& entry = entries[static_cast<std::size_t>(index)];
    // A key absent from the map turns into an empty string rather than an error.
    const MenuItem chosen{item.value("id").toString().toStdString(),
                          item.value("text").toString().toStdString(), std::nullopt};
    // For a tutorial the item's id is itself the sheet's name. For a folder submenu the item names
    // the folder, while the selection mode comes from the submenu's own entry, since the item has
    // none.
    if (entry.kind == Entry::Kind::tutorials)
        setSheetChoice(QString::fromStdString(chosen.id));
    else if (entry.kind == Entry::Kind::submenu)
        m_panel->selectFolder(chosen, entry.selection);
}

void FiltersViewModel::primariesTipAction() {
    // The tips store is optional; without one the action does nothing.
    if (!m_tips)
        return;
    m_tips->invalidate(TipId::slider, TipsStore::InvalidationReason::actionPerformed);
    m_tips->setParameter(TipId::slider, tipkey::isShown, true);
}

} // namespace velisto
