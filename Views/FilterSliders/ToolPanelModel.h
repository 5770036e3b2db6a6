#pragma once

#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/FilterSliders/PanelElements.h"
#include "Views/FilterSliders/ToolPanelDescriptor.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// The panel of a ToolPanelDescriptor: one element face per descriptor
// element, made once and kept for the panel's life (a row hidden by its
// condition keeps its model, and its field keeps its value). Every context
// from the group (one per store change) re-binds the elements and reads the
// record again; `elements` lists the shown ones in descriptor order.
//
// A chip or switch tap writes through the element's spec, then reports
// onEdit(false); slider rows report their own flags. Main thread only.
class ToolPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QList<QObject*> elements READ elements NOTIFY elementsChanged)

public:
    explicit ToolPanelModel(ToolPanelDescriptor descriptor, QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    QString kind() const { return QString::fromStdString(m_descriptor.kind); }
    QList<QObject*> elements() const { return m_shown; }
    const ToolPanelDescriptor& descriptor() const { return m_descriptor; }
    // Every element in descriptor order, shown or not.
    const std::vector<PanelElement*>& allElements() const { return m_all; }
    // The shown slider rows, in order.
    std::vector<AdjustControlItemModel*> shownRows() const;
    PanelElement* element(const QString& field) const;

signals:
    void elementsChanged();

protected:
    const FilterPanelContext& context() const { return m_context; }
    void report(bool isEditing) const;

private:
    void build();
    void configureRows();

    ToolPanelDescriptor m_descriptor;
    FilterPanelContext m_context;
    std::vector<PanelElement*> m_all;
    QList<QObject*> m_shown;
};

} // namespace velisto
