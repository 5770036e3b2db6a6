#pragma once

#include "Views/Controls/CurveSliderModel.h"
#include "Views/CurvesEditor/ToneCurveEditorModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velisto {

// The QML face of the tone-curve editor of one channel, for the tone-curve
// panel that places ToneCurveEditorView: the owner hands it the channel's
// data on every update and hears the edits through its callbacks (and the
// matching signals). Five CurveSliderModels are the controls; the editing
// rules are ToneCurveEditorModel's. Main thread only.
class ToneCurveEditorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its tone-curve panel")
    Q_PROPERTY(QList<QObject*> controls READ controls CONSTANT)
    Q_PROPERTY(QList<double> curveLevels READ curveLevels NOTIFY appearanceChanged)
    // The bottom-to-top colours of every track.
    Q_PROPERTY(QList<QColor> trackColors READ trackColors NOTIFY appearanceChanged)
    Q_PROPERTY(QColor curveLineColor READ curveLineColor CONSTANT)
    Q_PROPERTY(double curveLineWidth READ curveLineWidth CONSTANT)

public:
    using Data = payload::ToneCurves::Data;

    struct Callbacks {
        std::function<void(const Data&)> onValueChanged;
        std::function<void(bool)> onEditingChanged;
        std::function<void(int)> onPointDoubleTapped;
    };

    explicit ToneCurveEditorViewModel(QObject* parent = nullptr,
                                      MainDispatcher& dispatcher = mainDispatcher());
    ~ToneCurveEditorViewModel() override;

    // What the owner does on every update: the callbacks, then the data.
    void setCallbacks(Callbacks callbacks);
    void setCurveData(const Data& data);
    const Data& curveData() const { return m_model->curveData(); }
    ToneCurveEditorModel& model() { return *m_model; }

    QList<QObject*> controls() const;
    QList<double> curveLevels() const;
    QList<QColor> trackColors() const;
    QColor curveLineColor() const;
    double curveLineWidth() const { return ToneCurveEditorModel::curveLineWidth; }

    // The two colour stops of control `index`, bottom to top.
    Q_INVOKABLE QList<double> trackLocations(int index) const;
    // Where control `index` sits in an editor of the given size.
    Q_INVOKABLE QRectF controlFrame(int index, double width, double height) const;

signals:
    void appearanceChanged();
    void curveDataEdited();
    void editingChanged(bool editing);
    void pointDoubleTapped(int index);

private:
    std::shared_ptr<ToneCurveEditorModel> m_model;
    std::vector<CurveSliderModel*> m_controls;
    Callbacks m_callbacks;
};

} // namespace velisto
