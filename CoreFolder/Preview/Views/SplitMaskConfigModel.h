#pragma once

#include "CoreFolder/Masks/ValueBinding.h"
#include "CoreFolder/RenderController/SplitMaskConfiguration.h"
#include "TuCommon/Signal.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velisto {

class RenderController;

// A before/after split configuration as QML sees it: either a value of its
// own or a binding to one held elsewhere (the render controller's). Every
// write goes through the binding as a whole configuration with one field
// replaced; `configChanged` is sent for real changes only, whoever made them.
class SplitMaskConfigModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY configChanged)
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY configChanged)
    Q_PROPERTY(Orientation orientation READ orientation WRITE setOrientation NOTIFY configChanged)
    Q_PROPERTY(bool ignored READ ignored WRITE setIgnored NOTIFY configChanged)
    Q_PROPERTY(bool showDivider READ showDivider WRITE setShowDivider NOTIFY configChanged)
    Q_PROPERTY(double dividerWidth READ dividerWidth WRITE setDividerWidth NOTIFY configChanged)
    Q_PROPERTY(QColor dividerColor READ dividerColor WRITE setDividerColor NOTIFY configChanged)

public:
    enum class Orientation { Vertical, Horizontal };
    Q_ENUM(Orientation)

    // A configuration of its own, at the defaults.
    explicit SplitMaskConfigModel(QObject* parent = nullptr);
    // A binding to a configuration held elsewhere; call storedValueChanged()
    // when its owner changed it.
    SplitMaskConfigModel(ValueBinding<SplitMaskConfiguration> binding, QObject* parent = nullptr);
    // Bound to the render controller's split, following its changes.
    static SplitMaskConfigModel* of(RenderController& controller, QObject* parent = nullptr);

    SplitMaskConfiguration config() const { return m_binding.get(); }
    void setConfig(const SplitMaskConfiguration& config);
    void storedValueChanged();

    bool enabled() const { return config().enabled; }
    void setEnabled(bool on);
    double position() const { return config().position; }
    void setPosition(double position);
    Orientation orientation() const;
    void setOrientation(Orientation orientation);
    bool ignored() const { return config().ignored; }
    void setIgnored(bool on);
    bool showDivider() const { return config().showDivider; }
    void setShowDivider(bool on);
    double dividerWidth() const { return static_cast<double>(config().dividerWidth); }
    void setDividerWidth(double width);
    QColor dividerColor() const;
    void setDividerColor(const QColor& color);

signals:
    void configChanged();

private:
    template <class F>
    void modify(F&& change) {
        SplitMaskConfiguration next = config();
        change(next);
        setConfig(next);
    }

    SplitMaskConfiguration m_own;
    ValueBinding<SplitMaskConfiguration> m_binding;
    SplitMaskConfiguration m_last;
    Subscription m_ownerSubscription;
};

} // namespace velisto
