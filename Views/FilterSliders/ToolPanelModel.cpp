/*
 * Turns a tool's descriptor into live panel elements and keeps them in step with the filter
 * record. The constructor builds one PanelElement per descriptor element, so m_all[i] and
 * m_descriptor.elements[i] belong together and the rest of the code pairs them by index.
 * setContext stores the current filter binding and calls refresh, which pushes the record into the
 * models and works out which elements show. Taps travel the other way: a model's callback writes
 * through its spec, refreshes, then reports the edit.
 */
#include "Views/FilterSliders/ToolPanelModel.h"

namespace velisto {
namespace {

// Joins several lambdas into one callable, so std::visit picks the branch by the spec's type. A
// variant alternative that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

ToolPanelModel::ToolPanelModel(ToolPanelDescriptor descriptor, QObject* parent)
    : FilterPanelModel(parent), m_descriptor(std::move(descriptor)) {
    build();
}

// Each branch must push exactly one element, or the indexes of m_all and the descriptor drift
// apart and the casts in refresh hit the wrong model.
void ToolPanelModel::build() {
    for (std::size_t i = 0; i < m_descriptor.elements.size(); ++i) {
        std::visit(
            Overloaded{
                [&](const ChipStripSpec& spec) {
                    QVariantList options;
                    for (const ChipOption& option : spec.options)
                        options.push_back(QVariantMap{{"id", QString::fromStdString(option.id)},
                                                      {"title", QString::fromStdString(option.title)}});
                    auto* chips = new ChipStripModel(
                        QString::fromStdString(spec.field), QString::fromStdString(spec.heading),
                        std::move(options),
                        [this, i](int index) {
                            // Before the first context there is no filter to write to, so the tap
                            // is dropped.
                            if (!m_context.filter.get)
                                return;
                            std::get<ChipStripSpec>(m_descriptor.elements[i]).choose(m_context.filter, index);
                            // Refresh comes first, so a listener to onEdit finds the panel already
                            // showing the written record.
                            refresh();
                            report(false);
                        },
                        nullptr);
                    m_all.push_back(new PanelElement("chips", chips->field(), chips, this));
                },
                [&](const SwitchRowSpec& spec) {
                    auto* row = new SwitchRowModel(
                        QString::fromStdString(spec.field), QString::fromStdString(spec.title),
                        [this, i](bool on) {
                            if (!m_context.filter.get)
                                return;
                            const auto& switchSpec = std::get<SwitchRowSpec>(m_descriptor.elements[i]);
                            switchSpec.set(m_context.filter, on);
                            refresh();
                            if (switchSpec.reportsEdit)
                                report(false);
                        },
                        nullptr);
                    m_all.push_back(new PanelElement("switch", row->field(), row, this));
                },
                [&](const SliderRowSpec& spec) {
                    m_all.push_back(new PanelElement("row", QString::fromStdString(spec.field),
                                                     new AdjustControlItemModel(nullptr), this));
                },
            },
            m_descriptor.elements[i]);
    }
}

void ToolPanelModel::setContext(const FilterPanelContext& context) {
    const bool bound = bool(m_context.filter.get);
    const bool environmentChanged = !(context.environment == m_context.environment);
    m_context = context;
    // The rows reach the filter through m_context, so a new filter alone needs no new binding. The
    // first filter does, and so does a changed environment, which the rows receive only through
    // configure.
    if (!bound || environmentChanged)
        configureRows();
    refresh();
}

void ToolPanelModel::configureRows() {
    for (std::size_t i = 0; i < m_all.size(); ++i) {
        // Points into m_descriptor and is kept by the row's binding, so the elements must not be
        // moved or resized after this.
        const auto* spec = std::get_if<SliderRowSpec>(&m_descriptor.elements[i]);
        if (!spec)
            continue;
        // The rows read the context of the moment: a group hands a new one
        // on every store change, also while a row's own write is running,
        // so the row keeps this one binding and never sees it replaced.
        Binding<SliderConfig> config{
            [this, spec] { return spec->bind(m_context.filter).get(); },
            [this, spec](const SliderConfig& written) { spec->bind(m_context.filter).set(written); },
        };
        AdjustControlItemModel::Options options;
        options.onEditingChanged = [this](bool isEditing) { report(isEditing); };
        options.autoEditSliderType = spec->key;
        options.environment = m_context.environment;
        static_cast<AdjustControlItemModel*>(m_all[i]->model())
            ->configure(std::move(config), std::move(options));
    }
}

void ToolPanelModel::refresh() {
    if (!m_context.filter.get)
        return;
    const FilterSliderConfig record = m_context.filter.get();
    QList<QObject*> shown;
    for (std::size_t i = 0; i < m_all.size(); ++i) {
        PanelElement* element = m_all[i];
        bool isShown = true;
        std::visit(
            Overloaded{
                [&](const ChipStripSpec& spec) {
                    static_cast<ChipStripModel*>(element->model())->setSelectedIndex(spec.selected(record));
                },
                [&](const SwitchRowSpec& spec) {
                    static_cast<SwitchRowModel*>(element->model())->show(spec.isOn(record));
                },
                [&](const SliderRowSpec& spec) {
                    // An empty test counts as true. Hidden rows are refreshed below as well, so
                    // they are current when they return.
                    isShown = !spec.shown || spec.shown(record);
                    const bool isEnabled = !spec.enabled || spec.enabled(record);
                    element->setState(isEnabled, isEnabled ? 1.0 : spec.disabledOpacity);
                    static_cast<AdjustControlItemModel*>(element->model())->refresh();
                },
            },
            m_descriptor.elements[i]);
        if (isShown)
            shown.push_back(element);
    }
    // Compares element pointers in order, so a slider move emits nothing unless it shows or hides
    // a row. In the blanking panel, going from `off` to `custom` grows the list from the chips
    // alone to five elements and emits once.
    if (shown != m_shown) {
        m_shown = std::move(shown);
        emit elementsChanged();
    }
}

std::vector<AdjustControlItemModel*> ToolPanelModel::shownRows() const {
    std::vector<AdjustControlItemModel*> rows;
    for (QObject* object : m_shown) {
        // The casts hold because m_shown is filled from m_all only, and build gives the kind "row"
        // to slider specs alone.
        auto* element = static_cast<PanelElement*>(object);
        if (element->kind() == QLatin1String("row"))
            rows.push_back(static_cast<AdjustControlItemModel*>(element->model()));
    }
    return rows;
}

PanelElement* ToolPanelModel::element(const QString& field) const {
    for (PanelElement* element : m_all)
        if (element->field() == field)
            return element;
    return nullptr;
}

void ToolPanelModel::report(bool isEditing) const {
    if (m_context.onEdit)
        m_context.onEdit(isEditing);
}

} // namespace velisto
