/*
 * Passes the view's intents to the editor and turns the editor's state into strings, lists and
 * maps that QML can bind. A write goes through the editor into the bound record, then bump()
 * raises the revision and signals the bindings to read again. Setters and drags bump here
 * themselves, while resets count on the editor's onEditingChanged callback to do it. The
 * constructor connects that callback and two others to this object's signals.
 */
#include "Views/MaskEditing/HSLQualifierControlViewModel.h"

#include "TuCommon/Localization.h"

namespace velisto {

namespace {

using Tab = HSLQualifierEditor::Tab;

QString localizedText(std::string_view key) {
    return QString::fromStdString(velisto::localized(key));
}

QVariantMap stop(double position, const QColor& color) {
    return {{"position", position}, {"color", color}};
}

} // namespace

// m_listedTab is initialised from m_editor, so m_editor must stay declared before it. The
// callbacks capture this and are stored in the member editor.
HSLQualifierControlViewModel::HSLQualifierControlViewModel(ValueBinding<LuminanceRangeMaskData> data,
                                                           ValueBinding<bool> isPicking, QObject* parent)
    : QObject(parent), m_editor(std::move(data), std::move(isPicking)), m_listedTab(m_editor.currentTab()) {
    m_editor.onEditingChanged = [this](bool editing) {
        // Every report follows a write (or ends one): bindings read anew first.
        bump();
        emit editingChanged(editing);
    };
    m_editor.onDismiss = [this] { emit dismissRequested(); };
    m_editor.onShowMatteWhileEditingChanged = [this](bool shows) {
        emit showMatteWhileEditingChanged(shows);
    };
}

// Announces a write. The general signal goes out each time, but slidersChanged only when the tab
// differs from the listed one; m_listedTab is updated before that signal, so a binding that calls
// sliders() in response already gets the new tab's list.
void HSLQualifierControlViewModel::bump() {
    ++m_revision;
    emit changed();
    if (m_editor.currentTab() != m_listedTab) {
        m_listedTab = m_editor.currentTab();
        emit slidersChanged();
    }
}

QString HSLQualifierControlViewModel::localized(const QString& key) const {
    return QString::fromStdString(velisto::localized(key.toStdString()));
}

QString HSLQualifierControlViewModel::title() const {
    return localizedText("HSL Qualifier").toUpper();
}

QVariantList HSLQualifierControlViewModel::tabs() const {
    QVariantList out;
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    for (Tab tab : HSLQualifierEditor::allTabs)
        out.push_back(
            QVariantMap{{"raw", QString::fromUtf8(HSLQualifierEditor::rawValue(tab).data(),
                                                  qsizetype(HSLQualifierEditor::rawValue(tab).size()))},
                        {"label", localizedText(HSLQualifierEditor::label(tab))}});
    return out;
}

QString HSLQualifierControlViewModel::currentTab() const {
    const std::string_view raw = HSLQualifierEditor::rawValue(m_editor.currentTab());
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// Lists m_listedTab and not the editor's current tab, which keeps the list in step with
// slidersChanged.
QVariantList HSLQualifierControlViewModel::sliders() const {
    QVariantList out;
    for (const auto& spec : HSLQualifierEditor::sliders(m_listedTab)) {
        out.push_back(QVariantMap{
            {"key", QString::fromUtf8(spec.key.data(), static_cast<qsizetype>(spec.key.size()))},
            {"title", localizedText(spec.title)},
            {"from", spec.from},
            {"to", spec.to},
            {"step", spec.step},
        });
    }
    return out;
}

// The key is looked up over all tabs, so a slider of a tab that is not shown can be read too.
double HSLQualifierControlViewModel::sliderValue(const QString& key) const {
    const auto* spec = HSLQualifierEditor::slider(key.toStdString());
    return spec ? m_editor.value(*spec) : 0;
}

QString HSLQualifierControlViewModel::sliderText(const QString& key) const {
    const auto* spec = HSLQualifierEditor::slider(key.toStdString());
    return spec ? QString::fromStdString(HSLQualifierEditor::valueText(*spec, m_editor.value(*spec))) : QString();
}

// Empty on the refine tab, where slider() returns null; softLow, softHigh and wraps fall back to 0
// and false in the same way.
QVariantList HSLQualifierControlViewModel::segments() const {
    QVariantList out;
    if (const QualifierRangeSlider* s = slider())
        for (const auto& segment : s->segments())
            out.push_back(QVariantMap{{"start", segment.start}, {"end", segment.end}});
    return out;
}

double HSLQualifierControlViewModel::softLow() const {
    const QualifierRangeSlider* s = slider();
    return s ? s->softLow : 0;
}

double HSLQualifierControlViewModel::softHigh() const {
    const QualifierRangeSlider* s = slider();
    return s ? s->softHigh : 0;
}

bool HSLQualifierControlViewModel::wraps() const {
    const QualifierRangeSlider* s = slider();
    return s && s->wraps;
}

QVariantList HSLQualifierControlViewModel::trackStops() const {
    switch (m_editor.currentTab()) {
    case Tab::hue: {
        QVariantList out;
        // Seven stops, a sixth of the circle apart: i = 2 sits at 1/3 with hue 1/3, which is
        // green. The last stop uses hue 0 again, so the track ends in the red it began with.
        for (int i = 0; i <= 6; ++i)
            out.push_back(stop(i / 6.0, QColor::fromHsvF(i == 6 ? 0.0f : float(i / 6.0), 1, 1)));
        return out;
    }
    case Tab::saturation: {
        const auto hue = m_editor.saturationTrackHue();
        // The hue slider can store a centre of exactly 1, which is the same point of the circle as
        // 0. With no single hue to show, the track ends in white.
        const QColor end = hue ? QColor::fromHsvF(float(*hue >= 1 ? 0 : *hue), 1, 1) : QColor(Qt::white);
        return {stop(0, QColor::fromRgbF(0.55f, 0.55f, 0.55f)), stop(1, end)};
    }
    case Tab::luminance:
        return {stop(0, Qt::black), stop(1, Qt::white)};
    case Tab::refine:
        return {};
    }
    return {};
}

// Choosing the first tab can change what is current, so the bindings and the slider list are
// refreshed afterwards.
void HSLQualifierControlViewModel::appear() {
    m_editor.appear();
    bump();
}

// An unknown name leaves the tab as it is and signals nothing.
void HSLQualifierControlViewModel::selectTab(const QString& raw) {
    if (const auto tab = HSLQualifierEditor::tabFromRawValue(raw.toStdString())) {
        m_editor.selectTab(*tab);
        bump();
    }
}

void HSLQualifierControlViewModel::setTabEnabled(bool enabled) {
    m_editor.setEnabled(m_editor.currentTab(), enabled);
    bump();
}

// The editor's setValue writes without reporting an edit, so the bump has to happen here. An
// unknown key is ignored.
void HSLQualifierControlViewModel::setSliderValue(const QString& key, double value) {
    if (const auto* spec = HSLQualifierEditor::slider(key.toStdString())) {
        m_editor.setValue(*spec, value);
        bump();
    }
}

// Needs no bump of its own: the editor ends a reset with onEditingChanged(false), and the callback
// set in the constructor bumps. resetTab works the same way.
void HSLQualifierControlViewModel::resetSlider(const QString& key) {
    if (const auto* spec = HSLQualifierEditor::slider(key.toStdString()))
        m_editor.resetSlider(*spec);
}

// A single slider's press and release go through the editor's callback, so they reach the host by
// the same path as the range sliders' reports, with a bump before the signal.
void HSLQualifierControlViewModel::sliderEditingChanged(bool editing) {
    if (m_editor.onEditingChanged)
        m_editor.onEditingChanged(editing);
}

void HSLQualifierControlViewModel::resetTab() {
    m_editor.resetCurrentTab();
}

void HSLQualifierControlViewModel::setShowsMatteWhileEditing(bool shows) {
    m_editor.setShowsMatteWhileEditing(shows);
    bump();
}

// slider() copies the record into the range slider before returning it, so the positions match the
// latest write.
QVariantMap HSLQualifierControlViewModel::handles(double width) {
    QualifierRangeSlider* s = slider();
    // The refine tab has no range slider; its hidden view still places its handles.
    if (!s)
        return {{"low", 0.0}, {"high", 0.0}};
    const auto h = s->handles(width);
    return {{"low", h.lowX}, {"high", h.highX}};
}

// The editor's window setters write the record without reporting an edit, so the bump here is what
// makes the bindings follow the drag.
void HSLQualifierControlViewModel::dragHandle(bool isLow, double translation, double width) {
    if (QualifierRangeSlider* s = slider()) {
        s->handleDragChanged(isLow ? QualifierRangeSlider::Handle::low : QualifierRangeSlider::Handle::high,
                             translation, width);
        bump();
    }
}

void HSLQualifierControlViewModel::dragWindow(double translation, double width) {
    if (QualifierRangeSlider* s = slider()) {
        s->windowDragChanged(translation, width);
        bump();
    }
}

void HSLQualifierControlViewModel::endDrag() {
    if (QualifierRangeSlider* s = slider())
        s->dragEnded();
}

void HSLQualifierControlViewModel::doubleTapRange() {
    if (QualifierRangeSlider* s = slider())
        s->doubleTapped();
}

} // namespace velisto
