/*
 * Puts the editor model behind a Qt object: five slider models feed their values, drags and double
 * taps into it, and its callbacks come back as owner callbacks followed by signals. Slider i
 * stands for point i in both directions. The getters convert the model's colours, levels and
 * frames to Qt types on each call and store nothing.
 */
#include "Views/CurvesEditor/ToneCurveEditorViewModel.h"

namespace velisto {
namespace {

QColor toQColor(const ToneCurveEditorModel::Rgba& rgba) {
    return QColor::fromRgbF(static_cast<float>(rgba.r), static_cast<float>(rgba.g),
                            static_cast<float>(rgba.b), static_cast<float>(rgba.a));
}

} // namespace

ToneCurveEditorViewModel::ToneCurveEditorViewModel(QObject* parent, MainDispatcher& dispatcher)
    : QObject(parent), m_model(ToneCurveEditorModel::make(dispatcher)) {
    for (int i = 0; i < ToneCurveEditorModel::controlCount; ++i) {
        // The QObject parent owns the slider, so m_controls needs no deletion.
        auto* control = new CurveSliderModel(this);
        connect(control, &CurveSliderModel::valueReported, this,
                [this, i](double value) { m_model->valueChanged(i, value); });
        connect(control, &CurveSliderModel::editingReported, this,
                [this](bool editing) { m_model->editingChanged(editing); });
        connect(control, &CurveSliderModel::doubleTapped, this, [this, i] { m_model->resetPoint(i); });
        m_controls.push_back(control);
    }
    // The model passes only indices below controlCount, and the loop above has made that many
    // sliders, so the index needs no check.
    m_model->onControlRefreshed = [this](int index, double level) {
        m_controls[static_cast<std::size_t>(index)]->setValueFromCode(level);
    };
    m_model->onAppearanceChanged = [this] { emit appearanceChanged(); };
    // Runs at once inside the slider's signal, while data reports are queued: the end of a drag
    // can reach the owner before the report of its last level.
    m_model->onEdit = [this](bool editing) {
        if (const auto callback = m_callbacks.onEditingChanged) // the owner may renew them meanwhile
            callback(editing);
        emit editingChanged(editing);
    };
    m_model->onCurveDataChanged = [this](const Data& data) {
        if (const auto callback = m_callbacks.onValueChanged) // the owner may renew them meanwhile
            callback(data);
        emit curveDataEdited();
    };
    m_model->onPointDoubleTapped = [this](int index) {
        if (const auto callback = m_callbacks.onPointDoubleTapped) // the owner may renew them meanwhile
            callback(index);
        emit pointDoubleTapped(index);
    };
}

// The callbacks capture a raw this, while a running report holds its own reference to the model;
// once cleared, they can no longer lead back to this object.
ToneCurveEditorViewModel::~ToneCurveEditorViewModel() {
    // A report still queued finds the editor gone.
    m_model->onCurveDataChanged = nullptr;
    m_model->onPointDoubleTapped = nullptr;
    m_model->onEdit = nullptr;
    m_model->onControlRefreshed = nullptr;
    m_model->onAppearanceChanged = nullptr;
}

void ToneCurveEditorViewModel::setCallbacks(Callbacks callbacks) {
    m_callbacks = std::move(callbacks);
}

// Updates the sliders first, then emits appearanceChanged; it queues no report, so curveDataEdited
// does not follow from it.
void ToneCurveEditorViewModel::setCurveData(const Data& data) {
    m_model->setCurveData(data);
}

QList<QObject*> ToneCurveEditorViewModel::controls() const {
    return {m_controls.begin(), m_controls.end()};
}

QList<double> ToneCurveEditorViewModel::curveLevels() const {
    const auto& points = m_model->curveData().points;
    return {points.begin(), points.end()};
}

QList<QColor> ToneCurveEditorViewModel::trackColors() const {
    const auto colors = m_model->currentColors();
    return {toQColor(colors.first), toQColor(colors.second)};
}

QColor ToneCurveEditorViewModel::curveLineColor() const {
    return toQColor(ToneCurveEditorModel::curveLineColor);
}

QList<double> ToneCurveEditorViewModel::trackLocations(int index) const {
    const auto window = ToneCurveEditorModel::trackWindow(index);
    return {window.first, window.second};
}

QRectF ToneCurveEditorViewModel::controlFrame(int index, double width, double height) const {
    const auto frames = ToneCurveEditorModel::layout(width, height);
    // A size that layout rejects, such as a negative width, gives no frames, so even index 0 can
    // be out of range and yields an empty rectangle.
    if (index < 0 || index >= static_cast<int>(frames.size()))
        return {};
    const auto& frame = frames[static_cast<std::size_t>(index)];
    return QRectF(frame.x, frame.y, frame.width, frame.height);
}

} // namespace velisto
