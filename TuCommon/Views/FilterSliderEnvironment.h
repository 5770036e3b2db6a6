#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// Presentation flags of the filter panels, set once on a screen and read by
// every panel, group header and slider row below it, the way an inherited
// font is: a value set on an item applies to it and all its descendants
// until one of them sets it again; where nothing sets it, the default holds.
//
//     FilterPanel { FilterSliderEnvironment.showsOverflowMenu: false }
//     // in a slider row far below:
//     visible: FilterSliderEnvironment.showsOverflowMenu
class FilterSliderEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an attached property: FilterSliderEnvironment.<name>")
    QML_ATTACHED(FilterSliderEnvironment)
    Q_PROPERTY(HeaderElements headerElements READ headerElements WRITE setHeaderElements RESET
                   resetHeaderElements NOTIFY changed)
    Q_PROPERTY(bool showsHeaderPadding READ showsHeaderPadding WRITE setShowsHeaderPadding RESET
                   resetShowsHeaderPadding NOTIFY changed)
    Q_PROPERTY(bool showsOverflowMenu READ showsOverflowMenu WRITE setShowsOverflowMenu RESET
                   resetShowsOverflowMenu NOTIFY changed)
    Q_PROPERTY(bool sliderFocusModeEnabled READ sliderFocusModeEnabled WRITE setSliderFocusModeEnabled RESET
                   resetSliderFocusModeEnabled NOTIFY changed)
    Q_PROPERTY(bool sliderFocusModeActive READ sliderFocusModeActive WRITE setSliderFocusModeActive RESET
                   resetSliderFocusModeActive NOTIFY changed)
    // Empty when no slider has the focus.
    Q_PROPERTY(QString focusedSliderConfigId READ focusedSliderConfigId WRITE setFocusedSliderConfigId RESET
                   resetFocusedSliderConfigId NOTIFY changed)
    Q_PROPERTY(bool sliderMiniState READ sliderMiniState WRITE setSliderMiniState RESET resetSliderMiniState
                   NOTIFY changed)
    // The colour-grade wheels: the compact style in place of the full panel,
    // several wheels open at once, and their radius in points.
    Q_PROPERTY(bool colorGradeUsesCompactStyle READ colorGradeUsesCompactStyle WRITE
                   setColorGradeUsesCompactStyle RESET resetColorGradeUsesCompactStyle NOTIFY changed)
    Q_PROPERTY(bool colorGradeAllowsMultipleOpen READ colorGradeAllowsMultipleOpen WRITE
                   setColorGradeAllowsMultipleOpen RESET resetColorGradeAllowsMultipleOpen NOTIFY changed)
    Q_PROPERTY(double colorGradeRadius READ colorGradeRadius WRITE setColorGradeRadius RESET
                   resetColorGradeRadius NOTIFY changed)

public:
    // The elements a filter panel's header shows.
    enum HeaderElement { Title = 0x1, Menu = 0x2, Info = 0x4 };
    Q_DECLARE_FLAGS(HeaderElements, HeaderElement)
    Q_FLAG(HeaderElements)

    struct Values {
        HeaderElements headerElements = HeaderElements(Title | Menu);
        bool showsHeaderPadding = false;
        bool showsOverflowMenu = true;
        bool sliderFocusModeEnabled = false;
        bool sliderFocusModeActive = false;
        QString focusedSliderConfigId;
        bool sliderMiniState = false;
        bool colorGradeUsesCompactStyle = false;
        bool colorGradeAllowsMultipleOpen = true;
        double colorGradeRadius = 200;
        bool operator==(const Values&) const = default;
    };

    explicit FilterSliderEnvironment(QObject* attachee);
    static FilterSliderEnvironment* qmlAttachedProperties(QObject* object);

    // The values in effect here: this item's own, else the nearest ancestor's.
    const Values& values() const { return m_effective; }

    HeaderElements headerElements() const { return m_effective.headerElements; }
    void setHeaderElements(HeaderElements v) { set(m_own.headerElements, v); }
    void resetHeaderElements() { reset(m_own.headerElements); }
    bool showsHeaderPadding() const { return m_effective.showsHeaderPadding; }
    void setShowsHeaderPadding(bool v) { set(m_own.showsHeaderPadding, v); }
    void resetShowsHeaderPadding() { reset(m_own.showsHeaderPadding); }
    bool showsOverflowMenu() const { return m_effective.showsOverflowMenu; }
    void setShowsOverflowMenu(bool v) { set(m_own.showsOverflowMenu, v); }
    void resetShowsOverflowMenu() { reset(m_own.showsOverflowMenu); }
    bool sliderFocusModeEnabled() const { return m_effective.sliderFocusModeEnabled; }
    void setSliderFocusModeEnabled(bool v) { set(m_own.sliderFocusModeEnabled, v); }
    void resetSliderFocusModeEnabled() { reset(m_own.sliderFocusModeEnabled); }
    bool sliderFocusModeActive() const { return m_effective.sliderFocusModeActive; }
    void setSliderFocusModeActive(bool v) { set(m_own.sliderFocusModeActive, v); }
    void resetSliderFocusModeActive() { reset(m_own.sliderFocusModeActive); }
    QString focusedSliderConfigId() const { return m_effective.focusedSliderConfigId; }
    void setFocusedSliderConfigId(const QString& v) { set(m_own.focusedSliderConfigId, v); }
    void resetFocusedSliderConfigId() { reset(m_own.focusedSliderConfigId); }
    bool sliderMiniState() const { return m_effective.sliderMiniState; }
    void setSliderMiniState(bool v) { set(m_own.sliderMiniState, v); }
    void resetSliderMiniState() { reset(m_own.sliderMiniState); }
    bool colorGradeUsesCompactStyle() const { return m_effective.colorGradeUsesCompactStyle; }
    void setColorGradeUsesCompactStyle(bool v) { set(m_own.colorGradeUsesCompactStyle, v); }
    void resetColorGradeUsesCompactStyle() { reset(m_own.colorGradeUsesCompactStyle); }
    bool colorGradeAllowsMultipleOpen() const { return m_effective.colorGradeAllowsMultipleOpen; }
    void setColorGradeAllowsMultipleOpen(bool v) { set(m_own.colorGradeAllowsMultipleOpen, v); }
    void resetColorGradeAllowsMultipleOpen() { reset(m_own.colorGradeAllowsMultipleOpen); }
    double colorGradeRadius() const { return m_effective.colorGradeRadius; }
    void setColorGradeRadius(double v) { set(m_own.colorGradeRadius, v); }
    void resetColorGradeRadius() { reset(m_own.colorGradeRadius); }

signals:
    void changed();

private:
    // Values set on this item; unset ones inherit.
    struct Own {
        std::optional<HeaderElements> headerElements;
        std::optional<bool> showsHeaderPadding;
        std::optional<bool> showsOverflowMenu;
        std::optional<bool> sliderFocusModeEnabled;
        std::optional<bool> sliderFocusModeActive;
        std::optional<QString> focusedSliderConfigId;
        std::optional<bool> sliderMiniState;
        std::optional<bool> colorGradeUsesCompactStyle;
        std::optional<bool> colorGradeAllowsMultipleOpen;
        std::optional<double> colorGradeRadius;
    };

    template <class T, class V>
    void set(std::optional<T>& slot, const V& value) {
        if (slot && *slot == value)
            return;
        slot = value;
        refresh();
    }
    template <class T>
    void reset(std::optional<T>& slot) {
        if (!slot)
            return;
        slot.reset();
        refresh();
    }

    FilterSliderEnvironment* inherited() const;
    // Recomputes the effective values here and, when they change, in every
    // descendant that has the attached object.
    void refresh();
    void watchParent();

    QPointer<QQuickItem> m_item;
    Own m_own;
    Values m_effective;
    QMetaObject::Connection m_parentConnection;
};

} // namespace velisto

Q_DECLARE_OPERATORS_FOR_FLAGS(velisto::FilterSliderEnvironment::HeaderElements)

namespace velisto {
// The elements a group header may show.
using FilterSliderHeaderElement = FilterSliderEnvironment::HeaderElement;
} // namespace velisto
