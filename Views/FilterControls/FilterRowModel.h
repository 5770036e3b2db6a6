#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velisto {

class FilterPanelModel;

// One filter row of a group panel: which panel shows the filter, with what
// model, and the stack and paddings around it. An unregistered kind has no
// component and shows `placeholderText`; a crop record shows nothing.
class FilterRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its group panel")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QUrl component READ component CONSTANT)
    Q_PROPERTY(QObject* panelModel READ panelModel CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT)
    Q_PROPERTY(QString placeholderText READ placeholderText CONSTANT)
    Q_PROPERTY(bool inStack READ inStack CONSTANT)
    Q_PROPERTY(double topPadding READ topPadding CONSTANT)
    Q_PROPERTY(double bottomPadding READ bottomPadding CONSTANT)

public:
    struct Layout {
        QString kind;
        QUrl component;
        bool inStack = false;
        double topPadding = 0;
        double bottomPadding = 0;
    };

    FilterRowModel(Layout layout, FilterPanelModel* panelModel, QObject* parent);

    QString kind() const { return m_layout.kind; }
    QUrl component() const { return m_layout.component; }
    QObject* panelModel() const;
    FilterPanelModel* panel() const { return m_panel; }
    bool isEmpty() const { return m_layout.kind.isEmpty(); }
    QString placeholderText() const;
    bool inStack() const { return m_layout.inStack; }
    double topPadding() const { return m_layout.topPadding; }
    double bottomPadding() const { return m_layout.bottomPadding; }

private:
    Layout m_layout;
    QPointer<FilterPanelModel> m_panel;
};

} // namespace velisto
