#pragma once

#include "Views/CompactEditor/Controls/ButtonsBottomViewModel.h"

#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The QML face of the bottom tool bar's ButtonsBottomViewModel. The screen
// makes the model (or lets the face make one) and keeps it shared, so it
// can lend it weakly to the editor's view model; the face only forwards.
// Every property notifies on its own signal, and only when the model's
// value really changed (derived values are compared with what was last
// announced). Panels are named by their SliderGroup raw value, "" for none.
class ButtonsBottomModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tab selectedFirstButton READ selectedFirstButton WRITE setSelectedFirstButton NOTIFY
                   selectedFirstButtonChanged)
    Q_PROPERTY(Tab visiblePrimary READ visiblePrimary WRITE setVisiblePrimary NOTIFY visiblePrimaryChanged)
    Q_PROPERTY(QString selectedSliderGroup READ selectedSliderGroup WRITE setSelectedSliderGroup NOTIFY
                   selectedSliderGroupChanged)
    Q_PROPERTY(
        bool filmPanelEnabled READ filmPanelEnabled WRITE setFilmPanelEnabled NOTIFY filmPanelEnabledChanged)
    Q_PROPERTY(QString savedMainSelection READ savedMainSelection NOTIFY savedMainSelectionChanged)
    Q_PROPERTY(QString savedFilmSelection READ savedFilmSelection NOTIFY savedFilmSelectionChanged)
    Q_PROPERTY(
        bool showFilterGroups READ showFilterGroups WRITE setShowFilterGroups NOTIFY showFilterGroupsChanged)
    Q_PROPERTY(bool showContent READ showContent WRITE setShowContent NOTIFY showContentChanged)
    Q_PROPERTY(
        bool showExpandedBase READ showExpandedBase WRITE setShowExpandedBase NOTIFY showExpandedBaseChanged)
    // Measured by the tool bar view.
    Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize NOTIFY contentSizeChanged)
    Q_PROPERTY(QString scrollToId READ scrollToId WRITE setScrollToId NOTIFY scrollToIdChanged)
    Q_PROPERTY(double overlayContentHeight READ overlayContentHeight WRITE setOverlayContentHeight NOTIFY
                   overlayContentHeightChanged)
    // The open panel's top in the window.
    Q_PROPERTY(double panelTopY READ panelTopY WRITE setPanelTopY NOTIFY panelTopYChanged)
    Q_PROPERTY(double mainSectionHeight READ mainSectionHeight WRITE setMainSectionHeight NOTIFY
                   mainSectionHeightChanged)
    // Derived.
    Q_PROPERTY(bool isSliderGroupOpen READ isSliderGroupOpen NOTIFY isSliderGroupOpenChanged)
    // Points, or undefined: the open panel takes its content's height.
    Q_PROPERTY(QVariant contentPanelHeight READ contentPanelHeight NOTIFY contentPanelHeightChanged)
    // May be negative; the view clamps it.
    Q_PROPERTY(double bottomChromeHeight READ bottomChromeHeight NOTIFY bottomChromeHeightChanged)
    Q_PROPERTY(QStringList visibleSliderGroups READ visibleSliderGroups NOTIFY visibleSliderGroupsChanged)
    Q_PROPERTY(double colorGradeRadius READ colorGradeRadius CONSTANT)

public:
    // FirstButtonType, with NoTab for "no tab".
    enum Tab { NoTab = -1, Filters, Film, Presets, Masks, ExportLUT };
    Q_ENUM(Tab)
    enum Target { Collapsed, FiltersGroups, FiltersContent, PresetsTarget, MasksTarget };
    Q_ENUM(Target)

    // Makes its own model.
    explicit ButtonsBottomModel(QObject* parent = nullptr);
    explicit ButtonsBottomModel(std::shared_ptr<ButtonsBottomViewModel> model, QObject* parent = nullptr);
    ~ButtonsBottomModel() override;

    const std::shared_ptr<ButtonsBottomViewModel>& viewModel() const { return m_model; }

    Tab selectedFirstButton() const;
    void setSelectedFirstButton(Tab tab);
    Tab visiblePrimary() const;
    void setVisiblePrimary(Tab tab);
    QString selectedSliderGroup() const;
    void setSelectedSliderGroup(const QString& group);
    bool filmPanelEnabled() const { return m_model->filmPanelEnabled(); }
    void setFilmPanelEnabled(bool enabled) { m_model->setFilmPanelEnabled(enabled); }
    QString savedMainSelection() const;
    QString savedFilmSelection() const;
    bool showFilterGroups() const { return m_model->showFilterGroups(); }
    void setShowFilterGroups(bool show) { m_model->setShowFilterGroups(show); }
    bool showContent() const { return m_model->showContent(); }
    void setShowContent(bool show) { m_model->setShowContent(show); }
    bool showExpandedBase() const { return m_model->showExpandedBase(); }
    void setShowExpandedBase(bool show) { m_model->setShowExpandedBase(show); }
    QSizeF contentSize() const;
    void setContentSize(QSizeF size);
    QString scrollToId() const;
    void setScrollToId(const QString& id);
    double overlayContentHeight() const { return m_model->overlayContentHeight(); }
    void setOverlayContentHeight(double height) { m_model->setOverlayContentHeight(height); }
    double panelTopY() const { return m_model->panelTopY(); }
    void setPanelTopY(double y) { m_model->setPanelTopY(y); }
    double mainSectionHeight() const { return m_model->mainSectionHeight(); }
    void setMainSectionHeight(double height) { m_model->setMainSectionHeight(height); }

    bool isSliderGroupOpen() const { return m_model->isSliderGroupOpen(); }
    QVariant contentPanelHeight() const;
    double bottomChromeHeight() const { return m_model->bottomChromeHeight(); }
    QStringList visibleSliderGroups() const;
    double colorGradeRadius() const { return ButtonsBottomViewModel::colorGradeRadius; }

    // A tap on a tab button of the bar.
    Q_INVOKABLE void tapTab(Tab tab);
    Q_INVOKABLE void selectFirstButton(Tab tab);
    Q_INVOKABLE void showTab(Tab tab);
    // A tap on a panel of the list; unknown names do nothing.
    Q_INVOKABLE void selectSliderGroup(const QString& group);
    Q_INVOKABLE void openSliderGroup(const QString& group);
    Q_INVOKABLE void closePanel();
    Q_INVOKABLE void runTransition(Target target, bool staggered);

signals:
    void selectedFirstButtonChanged();
    void visiblePrimaryChanged();
    void selectedSliderGroupChanged();
    void filmPanelEnabledChanged();
    void savedMainSelectionChanged();
    void savedFilmSelectionChanged();
    void showFilterGroupsChanged();
    void showContentChanged();
    void showExpandedBaseChanged();
    void contentSizeChanged();
    void scrollToIdChanged();
    void overlayContentHeightChanged();
    void panelTopYChanged();
    void mainSectionHeightChanged();
    void isSliderGroupOpenChanged();
    void contentPanelHeightChanged();
    void bottomChromeHeightChanged();
    void visibleSliderGroupsChanged();

private:
    struct Derived {
        bool isSliderGroupOpen = false;
        std::optional<double> contentPanelHeight;
        double bottomChromeHeight = 0;
        std::vector<SliderGroup> visibleSliderGroups;
        bool operator==(const Derived&) const = default;
    };
    Derived derived() const;
    void modelChanged(const char* property);

    std::shared_ptr<ButtonsBottomViewModel> m_model;
    Derived m_announced;
    Subscription m_changes;
};

} // namespace velisto
