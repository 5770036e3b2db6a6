#pragma once

#include "Platform/UI/GestureArea.h"
#include "Views/CurvesEditor/CurvesEditorPanels.h"
#include "Views/CurvesEditor/CurvesGraphGestures.h"
#include "Views/CurvesEditor/ResolveCurvesBindingHost.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The QML face of the curves editor of one `resolveCurves` record: the
// binding host (which owns the editing model) made from the first context,
// the graph's gestures, and what header, graph and footer show. Every
// property notifies through `changed`, sent once per real change of the
// model. Main thread only.
class ResolveCurvesPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(int activeCurve READ activeCurve NOTIFY changed)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY changed)
    Q_PROPERTY(QStringList curveTitles READ curveTitles CONSTANT)
    Q_PROPERTY(bool isHueCurve READ isHueCurve NOTIFY changed)
    // The active curve's colour patches: {name, label, color} each.
    Q_PROPERTY(QVariantList patches READ patches NOTIFY changed)
    Q_PROPERTY(bool bezierEnabled READ bezierEnabled NOTIFY changed)
    Q_PROPERTY(bool hasSelectedPoint READ hasSelectedPoint NOTIFY changed)
    Q_PROPERTY(bool canDeleteSelectedPoint READ canDeleteSelectedPoint NOTIFY changed)
    Q_PROPERTY(bool showsHandles READ showsHandles NOTIFY changed)
    Q_PROPERTY(double selectedInputValue READ selectedInputValue NOTIFY changed)
    Q_PROPERTY(double selectedOutputValue READ selectedOutputValue NOTIFY changed)
    // Two fraction digits in the current locale ("1.50", "1,50").
    Q_PROPERTY(QString inputText READ inputText NOTIFY changed)
    Q_PROPERTY(QString outputText READ outputText NOTIFY changed)
    Q_PROPERTY(QString inputLabel READ inputLabel NOTIFY changed)
    Q_PROPERTY(QString outputLabel READ outputLabel NOTIFY changed)
    Q_PROPERTY(bool isInteractivelyEditing READ isInteractivelyEditing NOTIFY changed)
    // False while the focus mode dims everything but the curve during a drag.
    Q_PROPERTY(bool showsChrome READ showsChrome NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures CONSTANT)

public:
    explicit ResolveCurvesPanelModel(CurvesEditorOptions options = {}, QObject* parent = nullptr);
    ~ResolveCurvesPanelModel() override;

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;
    void reloadHistogram() override;

    // Null until the first context.
    ResolveCurvesBindingHost* host() { return m_host.get(); }
    const ResolveCurvesViewModel* viewModel() const { return m_host ? &m_host->model() : nullptr; }
    const CurvesGraphGeometry& geometry() const { return m_geometry; }

    int activeCurve() const;
    QString activeTitle() const;
    QStringList curveTitles() const;
    bool isHueCurve() const;
    QVariantList patches() const;
    bool bezierEnabled() const;
    bool hasSelectedPoint() const;
    bool canDeleteSelectedPoint() const;
    bool showsHandles() const;
    double selectedInputValue() const;
    double selectedOutputValue() const;
    QString inputText() const;
    QString outputText() const;
    QString inputLabel() const;
    QString outputLabel() const;
    bool isInteractivelyEditing() const;
    bool showsChrome() const;
    bool reduceMotion() const { return m_options.reduceMotion; }
    GestureSetModel* gestures() const { return m_gestureSet; }

    Q_INVOKABLE void selectCurve(int kind);
    Q_INVOKABLE void setBezierEnabled(bool enabled);
    Q_INVOKABLE void resetActiveCurve();
    Q_INVOKABLE void resetAllCurves();
    Q_INVOKABLE void deleteSelectedPoint();
    // Patch `index` of `patches`: a hue adds its triplet, black or white
    // adds or selects a point.
    Q_INVOKABLE void applyPatch(int index);
    // Typed readouts in the current locale; text that is no number changes nothing.
    Q_INVOKABLE void enterInput(const QString& text);
    Q_INVOKABLE void enterOutput(const QString& text);
    Q_INVOKABLE void setGraphSize(double width, double height);
    Q_INVOKABLE void readEnvironment(QObject* environment);
    // The editor left the screen.
    Q_INVOKABLE void disappeared();

signals:
    void changed();

private:
    void makeHost(const FilterPanelContext& context);
    static QString formatted(double value);

    CurvesEditorOptions m_options;
    std::unique_ptr<ResolveCurvesBindingHost> m_host;
    GestureSetModel* m_gestureSet;
    std::unique_ptr<CurvesGraphGestures> m_gestures;
    CurvesGraphGeometry m_geometry;
    FilterSliderEnvironment::Values m_environment;
    Subscription m_modelSubscription;
};

} // namespace velisto
