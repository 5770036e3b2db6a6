#pragma once

// The LUT group's sort button: the offered orders of the shown folder's
// LUTs with a check mark on the record's current one, and the one-time
// "Sort or Stack LUTs" tip. A choice writes only the record's sort option,
// through the group's lookup adapter, which reports it as finished. A stored
// option that is no longer offered stays in effect, unchecked. Main thread.

#include "Platform/UI/TipsStore.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

class LUTSortMenuModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")
    // [{id (the option's raw value), title, checked}] in offer order.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(velisto::TipsStore* tips READ tips CONSTANT)
    Q_PROPERTY(QString tip READ tip CONSTANT)

public:
    explicit LUTSortMenuModel(TipsStore* tips, QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    QVariantList options() const;
    QString selectedId() const;
    QString heading() const;
    TipsStore* tips() const { return m_tips; }
    QString tip() const;

    Q_INVOKABLE void choose(const QString& id);
    // The tip was closed: it is not offered again.
    Q_INVOKABLE void tipDismissed();

signals:
    void changed();

private:
    Binding<payload::Luts> value() const;

    FilterPanelContext m_context;
    QPointer<TipsStore> m_tips;
    payload::Luts m_shown;
};

} // namespace velisto
