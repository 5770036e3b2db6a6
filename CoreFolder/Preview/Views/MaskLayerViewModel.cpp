#include "CoreFolder/Preview/Views/MaskLayerViewModel.h"

#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"
#include "CoreFolder/Masks/Views/RadialMaskControlViewModel.h"
#include "TuCommon/Uuid.h"

#include <memory>

namespace velisto {

namespace {

bool isOverlaid(const ImageLayers::Value& mask) {
    return mask.value.linear() || mask.value.radial();
}

} // namespace

MaskLayerViewModel::MaskLayerViewModel(MaskLayersRender& stack, QObject* parent)
    : QAbstractListModel(parent), m_stack(stack) {
    m_subscription = m_stack.onChange([this](MaskLayersProperty property) {
        if (property == MaskLayersProperty::maskLayers || property == MaskLayersProperty::selectedMaskID)
            refresh();
    });
    refresh();
}

MaskLayerViewModel::~MaskLayerViewModel() {
    // The controls' bindings reach into this model: they go while it is whole.
    m_subscription.cancel();
    for (Entry& e : m_entries)
        delete e.control;
}

int MaskLayerViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant MaskLayerViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Entry& e = m_entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case MaskIDRole:
        return QString::fromStdString(e.maskID);
    case KindRole:
        return e.kind == MaskType::Kind::linear ? QStringLiteral("linear") : QStringLiteral("radial");
    case ControlRole:
        return QVariant::fromValue(e.control);
    default:
        return {};
    }
}

QHash<int, QByteArray> MaskLayerViewModel::roleNames() const {
    return {{MaskIDRole, "maskID"}, {KindRole, "kind"}, {ControlRole, "control"}};
}

QObject* MaskLayerViewModel::controlFor(const QString& maskID) const {
    for (const Entry& e : m_entries) {
        if (e.maskID == maskID.toStdString())
            return e.control;
    }
    return nullptr;
}

const ImageLayers::Value* MaskLayerViewModel::findMask(const std::string& maskID) const {
    for (const ImageLayers::Container& layer : m_stack.maskLayers()) {
        for (const ImageLayers::Value& mask : layer.masks) {
            if (mask.id == maskID)
                return &mask;
        }
    }
    return nullptr;
}

MaskLayerViewModel::Entry* MaskLayerViewModel::entry(const std::string& maskID) {
    for (Entry& e : m_entries) {
        if (e.maskID == maskID)
            return &e;
    }
    return nullptr;
}

void MaskLayerViewModel::write(const std::string& maskID, const MaskSettings& settings,
                               const MaskType& value) {
    if (!findMask(maskID))
        return;
    // One write-back per edit: one mutation, one notification, one history
    // entry at most.
    m_writing = true;
    if (const NormalizedGradientPoints* linear = value.linear())
        m_stack.updateLinearMask(m_layerID, maskID, *linear, settings.visibility);
    else if (const NormalizedRadialGradientData* radial = value.radial())
        m_stack.updateRadialMask(m_layerID, maskID, *radial, settings.visibility);
    else if (const DrawMaskData* draw = value.draw())
        m_stack.updateDrawMask(m_layerID, maskID, *draw, settings.visibility);
    m_writing = false;
    // The control's own write is no news to it.
    const ImageLayers::Value* mask = findMask(maskID);
    if (Entry* e = entry(maskID); e && mask) {
        e->settings = mask->settings;
        e->value = mask->value;
    }
}

void MaskLayerViewModel::report(const std::string& maskID, bool isMoving) {
    // The layer is kept moving for the whole drag so renders know which
    // layer's grade to hold; every report has an id of its own.
    if (isMoving)
        m_stack.setEditMovingContainerID(m_layerID);
    else
        m_stack.setEditMovingContainerID(std::nullopt);
    const std::string eventID = makeUUIDString();
    MaskLayersRender::layerMovingSubject().send(MaskMovingInfo{m_layerID, maskID, isMoving, eventID});
}

QObject* MaskLayerViewModel::makeControl(const ImageLayers::Value& mask) {
    const std::string maskID = mask.id;
    const QString qMaskID = QString::fromStdString(maskID);
    auto reportState = [this, maskID, qMaskID](bool isActive) {
        report(maskID, isActive);
        emit controlStateChanged(layerID(), qMaskID, isActive, QString::fromStdString(makeUUIDString()));
    };
    auto reportDrag = [this, maskID, qMaskID] {
        report(maskID, true);
        emit dragUpdated(layerID(), qMaskID);
    };

    if (const NormalizedGradientPoints* points = mask.value.linear()) {
        // Reads the mask as it is now; once it is gone, the last value read.
        auto last =
            std::make_shared<ImageMaskItem::LinearData>(ImageMaskItem::LinearData{mask.settings, *points});
        ValueBinding<ImageMaskItem::LinearData> binding{
            [this, maskID, last] {
                const ImageLayers::Value* now = findMask(maskID);
                if (now && now->value.linear())
                    *last = {now->settings, *now->value.linear()};
                return *last;
            },
            [this, maskID](const ImageMaskItem::LinearData& data) {
                write(maskID, data.settings, MaskType(data.points));
            }};
        auto* control = new LinearMaskControlViewModel(std::move(binding), this);
        connect(control, &LinearMaskControlViewModel::controlStateChanged, this, reportState);
        connect(control, &LinearMaskControlViewModel::dragUpdated, this, reportDrag);
        return control;
    }

    const NormalizedRadialGradientData* radial = mask.value.radial();
    auto last =
        std::make_shared<ImageMaskItem::RadialData>(ImageMaskItem::RadialData{*radial, mask.settings});
    ValueBinding<ImageMaskItem::RadialData> binding{[this, maskID, last] {
                                                        const ImageLayers::Value* now = findMask(maskID);
                                                        if (now && now->value.radial())
                                                            *last = {*now->value.radial(), now->settings};
                                                        return *last;
                                                    },
                                                    [this, maskID](const ImageMaskItem::RadialData& data) {
                                                        write(maskID, data.settings, MaskType(data.points));
                                                    }};
    auto* control = new RadialMaskControlViewModel(std::move(binding), this);
    connect(control, &RadialMaskControlViewModel::controlStateChanged, this, reportState);
    control->control().onDragUpdate = reportDrag;
    return control;
}

void MaskLayerViewModel::refresh() {
    if (m_writing)
        return;
    const ImageLayers::Container* layer = m_stack.selectedContainer();
    std::vector<const ImageLayers::Value*> wanted;
    if (layer) {
        for (const ImageLayers::Value& mask : layer->masks) {
            if (isOverlaid(mask))
                wanted.push_back(&mask);
        }
    }
    const std::string layerID = layer ? layer->id : std::string();
    bool same = layerID == m_layerID && wanted.size() == m_entries.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i)
        same = wanted[i]->id == m_entries[i].maskID && wanted[i]->value.kind() == m_entries[i].kind;

    if (!same) {
        beginResetModel();
        std::vector<Entry> previous = std::move(m_entries);
        m_entries.clear();
        for (const ImageLayers::Value* mask : wanted) {
            Entry next{mask->id, mask->value.kind(), nullptr, mask->settings, mask->value};
            for (Entry& old : previous) {
                if (old.control && old.maskID == next.maskID && old.kind == next.kind) {
                    next = old;
                    old.control = nullptr;
                    break;
                }
            }
            if (!next.control)
                next.control = makeControl(*mask);
            m_entries.push_back(std::move(next));
        }
        // Views may still hold the controls of removed masks until they go.
        for (Entry& old : previous) {
            if (old.control)
                old.control->deleteLater();
        }
        m_layerID = layerID;
        endResetModel();
        emit countChanged();
    }

    // Changes of a mask made elsewhere (undo, the menu, the feather slider)
    // reach its control.
    for (Entry& e : m_entries) {
        const ImageLayers::Value* mask = findMask(e.maskID);
        if (!mask || (mask->settings == e.settings && mask->value == e.value))
            continue;
        const MaskType before = e.value;
        const bool visibilityChanged = mask->settings.visibility != e.settings.visibility;
        e.settings = mask->settings;
        e.value = mask->value;
        if (auto* linear = qobject_cast<LinearMaskControlViewModel*>(e.control)) {
            // The linear control keeps its handles until told to reload them.
            const NormalizedGradientPoints* was = before.linear();
            const NormalizedGradientPoints* now = mask->value.linear();
            if (was && now && (was->center != now->center || was->end != now->end))
                linear->control().appear(linear->control().currentSize());
            linear->storedDataChanged();
        } else if (auto* radialControl = qobject_cast<RadialMaskControlViewModel*>(e.control)) {
            radialControl->control().storedDataChanged();
            if (visibilityChanged)
                emit radialControl->visibilityChanged();
        }
    }
}

} // namespace velisto
