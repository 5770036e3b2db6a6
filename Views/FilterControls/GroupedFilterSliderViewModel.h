#pragma once

#include "GradingTools/Store/EditorFilters.h"
#include "Views/FilterControls/FilterPanelDispatch.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <utility>

namespace velisto {

class FilterPanelRegistry;
class FilterRowModel;

// The group panel of one SliderGroup: its header (title, accessory,
// overflow menu, info) and one row per filter record of the group, each
// shown by the panel its record's case asks for (FilterPanelRegistry).
//
// It owns no filter data: rows edit the store's records through bindings,
// and everything else goes to the owner as a HeaderGroupAction through
// `onAction` (edit reports, enable switches, open and close, info). The
// owner sets whether the group is open; whether it is switched on and
// whether it has changes are read from the store.
//
// Rows live across rebuilds while their record keeps its id and its panel
// kind, so a panel's view state survives store changes and closing. Main
// thread only.
class GroupedFilterSliderViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its owner")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool titleIsHeavy READ titleIsHeavy NOTIFY toggleChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY toggleChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY toggleChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY toggleChanged)
    // 1 while on; a switched-off group shows its panels at 0.5, still editable.
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY toggleChanged)
    Q_PROPERTY(QString overflowTitle READ overflowTitle NOTIFY toggleChanged)
    Q_PROPERTY(QString accessoryKind READ accessoryKind CONSTANT)
    // The header accessory's row (its registered panel), or null when the
    // group has none or nobody registered it.
    Q_PROPERTY(QObject* accessory READ accessory NOTIFY rowsChanged)
    Q_PROPERTY(bool showsHeaderRow READ showsHeaderRow NOTIFY layoutChanged)
    Q_PROPERTY(bool showsTitle READ showsTitle NOTIFY layoutChanged)
    Q_PROPERTY(bool showsAccessory READ showsAccessory NOTIFY layoutChanged)
    Q_PROPERTY(bool showsOverflowMenu READ showsOverflowMenu NOTIFY layoutChanged)
    Q_PROPERTY(bool showsInfo READ showsInfo NOTIFY layoutChanged)
    Q_PROPERTY(bool hasHeaderArea READ hasHeaderArea NOTIFY layoutChanged)
    Q_PROPERTY(bool headerFaded READ headerFaded NOTIFY layoutChanged)
    Q_PROPERTY(bool showsBackground READ showsBackground NOTIFY layoutChanged)
    Q_PROPERTY(bool clipCorners READ clipCorners NOTIFY layoutChanged)
    Q_PROPERTY(QList<QObject*> rows READ rows NOTIFY rowsChanged)

public:
    GroupedFilterSliderViewModel(SliderGroup group, FilterPanelRegistry& registry, QObject* parent = nullptr);
    ~GroupedFilterSliderViewModel() override;

    SliderGroup group() const { return m_group; }
    void setStore(std::shared_ptr<EditorFilters> store);
    void setOnAction(GroupActionHandler onAction);
    void setOpen(bool open);
    void setChrome(bool showsBackground, bool clipCorners);
    void setEnvironment(const FilterSliderEnvironment::Values& environment);
    // What the owner shares with every panel of the group.
    void setSharedState(Binding<std::vector<std::string>> selectedColorGradeIds,
                        Binding<HistogramState> hueHistogram);
    // The editor's LUT rendering, handed to every panel of the group.
    void setLutConfig(std::function<LutRenderConfig()> lutConfig);
    FilterGroupToggle toggle() const;
    // The editor's histogram changed: the panels that show it read it again.
    void reloadHistogram();

    QString groupId() const;
    QString title() const;
    bool titleIsHeavy() const { return groupTitleIsHeavy(toggle()); }
    bool isOpen() const { return m_open; }
    bool isEnabled() const;
    bool hasChanges() const;
    double contentOpacity() const { return isEnabled() ? 1.0 : 0.5; }
    QString overflowTitle() const;
    QString accessoryKind() const;
    bool showsHeaderRow() const { return headerLayout().showsRow; }
    bool showsTitle() const { return headerLayout().showsTitle; }
    bool showsAccessory() const { return headerLayout().showsAccessory; }
    bool showsOverflowMenu() const { return headerLayout().showsOverflowMenu; }
    bool showsInfo() const { return headerLayout().showsInfo; }
    bool hasHeaderArea() const { return headerLayout().hasHeaderArea; }
    bool headerFaded() const;
    bool showsBackground() const { return m_showsBackground; }
    bool clipCorners() const { return m_clipCorners; }
    QList<QObject*> rows() const;
    QObject* accessory() const;
    std::vector<FilterRowModel*> rowModels() const { return m_rows; }

    // The title tap: switches the group on or off where it can be.
    Q_INVOKABLE void tapTitle();
    // The overflow menu's Show or Hide.
    Q_INVOKABLE void toggleOpen();
    Q_INVOKABLE void showInfo();
    Q_INVOKABLE void readEnvironment(QObject* environment);

signals:
    void toggleChanged();
    void layoutChanged();
    void rowsChanged();

private:
    HeaderLayout headerLayout() const;
    void send(const HeaderGroupAction& action) const;
    void observeStore();
    void rebuild();
    FilterPanelContext baseContext(const std::vector<FilterBinding>& toggles) const;

    SliderGroup m_group;
    FilterPanelRegistry& m_registry;
    std::shared_ptr<EditorFilters> m_store;
    GroupActionHandler m_onAction;
    bool m_open = false;
    bool m_showsBackground = true;
    bool m_clipCorners = true;
    FilterSliderEnvironment::Values m_environment;
    FilterGroupToggle m_lastToggle;
    std::vector<FilterRowModel*> m_rows;
    // Rows by record id and panel kind.
    std::map<std::pair<std::string, std::string>, FilterRowModel*> m_rowsByKey;
    FilterRowModel* m_accessory = nullptr;
    Binding<std::vector<std::string>> m_selectedColorGradeIds =
        Binding<std::vector<std::string>>::readOnly({});
    Binding<HistogramState> m_hueHistogram = Binding<HistogramState>::readOnly({});
    std::function<LutRenderConfig()> m_lutConfig;
    SubscriptionBag m_storeSubscriptions;
};

} // namespace velisto
