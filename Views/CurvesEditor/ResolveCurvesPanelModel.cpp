/*
 * Connects the curves editing model to QML. Getters read the view model, or fall back to fixed
 * defaults until the first context has made the host; calls from QML go the other way, into the
 * host's model, and do nothing before then. The model's change signal is passed on as this
 * object's own, and changes the model can't know of, such as the environment or the graph's size,
 * are signalled here. The graph size is remembered even without a host and handed over when one is
 * made.
 */
#include "Views/CurvesEditor/ResolveCurvesPanelModel.h"

#include "Views/FilterControls/FilterValueAdapters.h"

#include <QColor>
#include <QLocale>
#include <QVariantMap>

namespace velisto {
namespace {

using curves::CurveKind;

std::vector<double> toDoubles(const std::vector<float>& bins) {
    return {bins.begin(), bins.end()};
}

// The fields are filled by position, so the order hue, saturation, luminance has to match the
// struct.
curves::Histograms histogramsOf(const HistogramState& state) {
    return {toDoubles(state.hueBins), toDoubles(state.satBins), toDoubles(state.lumBins)};
}

// The current locale goes first, so "1,5" reads as 1.5 where the comma is the decimal sign. Empty
// text or text neither locale accepts gives nullopt.
std::optional<double> parsed(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (ok)
        return value;
    // A number typed the C way ("1.5") still counts in a decimal-comma locale.
    const double plain = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(plain) : std::nullopt;
}

} // namespace

ResolveCurvesPanelModel::ResolveCurvesPanelModel(CurvesEditorOptions options, QObject* parent)
    : FilterPanelModel(parent), m_options(options), m_gestureSet(new GestureSetModel(this)) {}

// Left to the QObject parent, the set would be deleted only in the base destructor, after
// `m_gestures` is gone. Deleting it here also takes it out of the child list, so it isn't deleted
// twice.
ResolveCurvesPanelModel::~ResolveCurvesPanelModel() {
    // The set points at the recognisers: it goes first.
    delete m_gestureSet;
    m_gestureSet = nullptr;
}

// The order matters: the recognisers are built on the host's model, so the host comes first. The
// subscription comes last, so setting the graph width here isn't forwarded; `setContext` signals
// once when all is ready.
void ResolveCurvesPanelModel::makeHost(const FilterPanelContext& context) {
    // The lambda keeps the histogram source, not its bins, and reads them anew on each call.
    m_host = std::make_unique<ResolveCurvesBindingHost>(
        caseAdapter<payload::ResolveCurves>(context.filter),
        [histogram = context.hueHistogram] { return histogramsOf(histogram.get()); }, context.onEdit);
    m_gestures =
        std::make_unique<CurvesGraphGestures>(m_host->model(), m_gestureSet->set(), [this](bool editing) {
            if (m_host)
                m_host->editingChanged(editing);
        });
    m_gestures->setGeometry(m_geometry);
    m_host->model().setGraphWidth(m_geometry.width);
    m_modelSubscription = m_host->model().changed.connect([this] { emit changed(); });
}

// Only the first context builds the host. Later ones swap its bindings, so the view model and the
// recognisers attached to it live on.
void ResolveCurvesPanelModel::setContext(const FilterPanelContext& context) {
    // Compared before the member is overwritten. The environment is not part of the view model,
    // yet `showsChrome` depends on it, so a change needs its own signal.
    const bool environmentChanged = !(m_environment == context.environment);
    m_environment = context.environment;
    if (!m_host) {
        makeHost(context);
        emit changed();
        return;
    }
    m_host->setBindings(
        caseAdapter<payload::ResolveCurves>(context.filter),
        [histogram = context.hueHistogram] { return histogramsOf(histogram.get()); }, context.onEdit);
    refresh();
    if (environmentChanged)
        emit changed();
}

void ResolveCurvesPanelModel::refresh() {
    if (!m_host)
        return;
    m_host->storedValueChanged();
    m_host->histogramsChanged();
}

void ResolveCurvesPanelModel::reloadHistogram() {
    if (m_host)
        m_host->histogramsChanged();
}

// A null object or one of another type is ignored by the cast, and equal values send no signal.
void ResolveCurvesPanelModel::readEnvironment(QObject* environment) {
    auto* attached = qobject_cast<FilterSliderEnvironment*>(environment);
    if (!attached || attached->values() == m_environment)
        return;
    m_environment = attached->values();
    emit changed();
}

// Titles, labels and patches all go through this value, so until the first context the panel
// describes the hue versus hue curve.
int ResolveCurvesPanelModel::activeCurve() const {
    return static_cast<int>(viewModel() ? viewModel()->activeCurve() : CurveKind::hueVsHue);
}

QString ResolveCurvesPanelModel::activeTitle() const {
    return QString::fromUtf8(curves::shortTitle(static_cast<CurveKind>(activeCurve())));
}

QStringList ResolveCurvesPanelModel::curveTitles() const {
    QStringList titles;
    for (CurveKind kind : curves::allKinds)
        titles << QString::fromUtf8(curves::shortTitle(kind));
    return titles;
}

bool ResolveCurvesPanelModel::isHueCurve() const {
    return curves::isHueKind(static_cast<CurveKind>(activeCurve()));
}

// The order is a contract with `applyPatch`, which gets only the index: hue patches follow
// `huePatches`, and black is 0 and white 1. The two saturation-input kinds have no patches.
QVariantList ResolveCurvesPanelModel::patches() const {
    QVariantList list;
    const auto patch = [&](const char* name, const QString& label, const QColor& color) {
        list.append(QVariantMap{{"name", name}, {"label", label}, {"color", color}});
    };
    if (isHueCurve()) {
        for (const auto& info : curves::huePatches) {
            patch(info.name, tr(info.label),
                  QColor::fromRgbF(static_cast<float>(info.color[0]), static_cast<float>(info.color[1]),
                                   static_cast<float>(info.color[2])));
        }
    } else if (static_cast<CurveKind>(activeCurve()) == CurveKind::luminanceVsSaturation) {
        patch("black", tr("Black point"), Qt::black);
        patch("white", tr("White point"), QColor::fromRgbF(1, 1, 1, 0.92f));
    }
    return list;
}

bool ResolveCurvesPanelModel::bezierEnabled() const {
    return viewModel() && viewModel()->bezierEnabled();
}

bool ResolveCurvesPanelModel::hasSelectedPoint() const {
    return viewModel() && viewModel()->hasSelectedPoint();
}

// Mirrors the rule in the view model's `deletePoint`, which refuses points with a locked
// horizontal position.
bool ResolveCurvesPanelModel::canDeleteSelectedPoint() const {
    if (!viewModel())
        return false;
    const auto point = viewModel()->selectedPoint();
    return point && !point->locksHorizontalPosition;
}

bool ResolveCurvesPanelModel::showsHandles() const {
    return bezierEnabled() && hasSelectedPoint();
}

double ResolveCurvesPanelModel::selectedInputValue() const {
    return viewModel() ? viewModel()->selectedInputValue() : 0;
}

double ResolveCurvesPanelModel::selectedOutputValue() const {
    return viewModel() ? viewModel()->selectedOutputValue() : 1;
}

QString ResolveCurvesPanelModel::formatted(double value) {
    return QLocale().toString(curves::roundedToHundredths(value), 'f', 2);
}

QString ResolveCurvesPanelModel::inputText() const {
    return formatted(selectedInputValue());
}

QString ResolveCurvesPanelModel::outputText() const {
    return formatted(selectedOutputValue());
}

// What is left after the hue and luminance checks are the two kinds with saturation as input.
QString ResolveCurvesPanelModel::inputLabel() const {
    const auto kind = static_cast<CurveKind>(activeCurve());
    if (curves::isHueKind(kind))
        return tr("Input Hue");
    if (kind == CurveKind::luminanceVsSaturation)
        return tr("Input Lum");
    return tr("Input Sat");
}

QString ResolveCurvesPanelModel::outputLabel() const {
    switch (static_cast<CurveKind>(activeCurve())) {
    case CurveKind::hueVsHue:
        return tr("Hue Rotate");
    case CurveKind::hueVsSaturation:
    case CurveKind::luminanceVsSaturation:
        return QStringLiteral("Saturation"); // shown as written
    case CurveKind::saturationVsSaturation:
        return tr("Output Sat");
    case CurveKind::hueVsLuminance:
    case CurveKind::saturationVsLuminance:
        return tr("Lum Gain");
    }
    return {};
}

bool ResolveCurvesPanelModel::isInteractivelyEditing() const {
    return viewModel() && viewModel()->isInteractivelyEditingGraph();
}

// The chrome hides only while the focus mode is enabled, active and a graph edit is running;
// ending the edit brings it back.
bool ResolveCurvesPanelModel::showsChrome() const {
    const bool focused = m_environment.sliderFocusModeEnabled && m_environment.sliderFocusModeActive;
    return !(focused && isInteractivelyEditing());
}

// `kind` is an index into `allKinds`, while `activeCurve` reports the enum's number. The two agree
// only as long as the list keeps the enum's order.
void ResolveCurvesPanelModel::selectCurve(int kind) {
    if (m_host && kind >= 0 && kind < static_cast<int>(curves::allKinds.size()))
        m_host->model().setActiveCurve(curves::allKinds[static_cast<std::size_t>(kind)]);
}

void ResolveCurvesPanelModel::setBezierEnabled(bool enabled) {
    if (m_host)
        m_host->model().setBezierEnabled(enabled);
}

void ResolveCurvesPanelModel::resetActiveCurve() {
    if (m_host)
        m_host->model().resetActiveCurve();
}

void ResolveCurvesPanelModel::resetAllCurves() {
    if (m_host)
        m_host->model().resetAllCurves();
}

void ResolveCurvesPanelModel::deleteSelectedPoint() {
    if (!m_host)
        return;
    if (const auto point = m_host->model().selectedPoint())
        m_host->model().deletePoint(point->id);
}

// An index beyond the active curve's patches is ignored.
void ResolveCurvesPanelModel::applyPatch(int index) {
    if (!m_host || index < 0)
        return;
    ResolveCurvesViewModel& model = m_host->model();
    if (isHueCurve()) {
        // Degrees are scaled to the graph's 0 to 1 range and the centre goes to mid height. With
        // `false`, a point already at that hue is selected but keeps its y.
        if (index < static_cast<int>(curves::huePatches.size()))
            model.addHueTriplet(curves::huePatches[static_cast<std::size_t>(index)].degrees / 360, 0.5,
                                false);
        return;
    }
    if (model.activeCurve() == CurveKind::luminanceVsSaturation && index < 2)
        model.selectMonochromePatch(index == 0 ? curves::MonochromePatch::black
                                               : curves::MonochromePatch::white);
}

// The text is in display units; the model converts and limits it. The signal is sent even when
// nothing changed, because the model stays silent then and the field would keep the rejected text.
void ResolveCurvesPanelModel::enterInput(const QString& text) {
    if (!m_host)
        return;
    if (const auto value = parsed(text))
        m_host->model().setSelectedInputValue(*value);
    emit changed(); // the field shows the model's value again
}

void ResolveCurvesPanelModel::enterOutput(const QString& text) {
    if (!m_host)
        return;
    if (const auto value = parsed(text))
        m_host->model().setSelectedOutputValue(*value);
    emit changed();
}

void ResolveCurvesPanelModel::setGraphSize(double width, double height) {
    // The comparison is false for NaN as well, so negative and NaN sizes both become 0.
    const CurvesGraphGeometry geometry{width > 0 ? width : 0, height > 0 ? height : 0};
    if (geometry.width == m_geometry.width && geometry.height == m_geometry.height)
        return;
    m_geometry = geometry;
    if (m_host) {
        m_host->model().setGraphWidth(geometry.width);
        m_gestures->setGeometry(geometry);
    }
    emit changed();
}

// Gestures are cancelled before the host is told, so it doesn't hear of the disappearance in the
// middle of a drag.
void ResolveCurvesPanelModel::disappeared() {
    m_gestureSet->set().cancelAll();
    if (m_host)
        m_host->disappeared();
}

} // namespace velisto
