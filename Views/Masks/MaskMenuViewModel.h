#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "Views/MaskEditing/HSLQualifierControlViewModel.h"
#include "Views/Masks/MaskMenuTree.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velisto {

// The mask layer menu's face: the rows of MaskMenuTree as a list model,
// rebuilt on every change of the stack, and the intents of the rows, their
// switches and menus. The menu changes the stack itself only for the
// selection and the qualifier editor's ids; every other edit goes to
// `onActions` (one call per menu item: a group's hide is one batch), which
// the host performs with RenderController::performMaskActions.
//
// While the presented qualifier id names a qualifier mask, `qualifierEditor`
// is its editor and the view shows it instead of the list.
//
// Main thread only; the stack must outlive this model.
class MaskMenuViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor over its mask layer stack")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList addActions READ addActions NOTIFY rowsChanged)
    Q_PROPERTY(bool isSmallState READ isSmallState WRITE setSmallState NOTIFY smallStateChanged)
    Q_PROPERTY(velisto::HSLQualifierControlViewModel* qualifierEditor READ qualifierEditor NOTIFY
                   qualifierEditorChanged)

public:
    enum Role {
        RowKindRole = Qt::UserRole + 1,
        RowIDRole,
        NameRole,
        HighlightRole,
        ShowsSwitchRole,
        LayerEnabledRole,
        ShowsMenuRole,
        MenuRole,
        ThumbKindRole,
        ThumbMaskKindRole,
        ThumbSymbolRole,
        ThumbSubtractRole,
        ThumbInvertedRole,
        ThumbGeometryRole,
        ConnectorIsLastRole,
        DividerAfterRole,
    };

    MaskMenuViewModel(MaskLayersRender& stack, bool showsLuminanceRangeMask, QObject* parent = nullptr);
    ~MaskMenuViewModel() override;

    std::function<void(const std::vector<MaskMenuActionType>&)> onActions;
    std::function<void(std::optional<std::string>)> onSelect;
    std::function<void()> onDone;
    std::function<void(bool)> onQualifierEditing;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const std::vector<MaskMenuRow>& rows() const { return m_rows; }

    QString title() const;
    QVariantList addActions() const;
    bool isSmallState() const { return m_isSmallState; }
    void setSmallState(bool small);
    HSLQualifierControlViewModel* qualifierEditor() const { return m_qualifierEditor.get(); }

    Q_INVOKABLE void tapRow(int row);
    // The item at `path` (indices into the row's menu, then into submenus).
    Q_INVOKABLE void triggerMenuItem(int row, const QVariantList& path);
    Q_INVOKABLE void triggerAddAction(int index);
    Q_INVOKABLE void toggleLayerEdits(int row);
    Q_INVOKABLE void done();
    // A row's picture where it has one: a drawn mask's strokes, a
    // qualifier's matte, a group's combined mask at 96 x 96.
    Q_INVOKABLE velisto::EngineImageHandle thumbnailImage(int row);
    Q_INVOKABLE QString localized(const QString& key) const;

signals:
    void rowsChanged();
    void smallStateChanged();
    void qualifierEditorChanged();

private:
    void rebuild();
    void updateQualifierEditor();
    void send(std::vector<MaskMenuActionType> actions);
    void qualifierEditingChanged(bool editing);
    void dismissQualifier();

    MaskLayersRender& m_stack;
    bool m_showsLuminanceRangeMask = true;
    bool m_isSmallState = false;
    std::vector<MaskMenuRow> m_rows;
    std::vector<MaskMenuAction> m_addActions;
    std::unique_ptr<HSLQualifierControlViewModel> m_qualifierEditor;
    std::string m_qualifierMaskID;
    Subscription m_subscription;
};

} // namespace velisto
