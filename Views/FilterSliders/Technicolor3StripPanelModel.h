#pragma once

#include "TuCommon/UserDefault.h"
#include "Views/FilterSliders/Technicolor3StripPresets.h"
#include "Views/FilterSliders/ToolPanelModel.h"

#include <QVariantList>

#include <memory>

namespace velisto {

// The three-strip panel: the "Link Channels" switch over the three channel
// rows. While linked, a moved channel carries its value to the other two in
// the same single write (their ids, bounds and defaults stay). The link is
// view state: it starts from the setting when the panel is made and every
// change is written back to it; it reports no edit and moves no channel.
class Technicolor3StripPanelModel : public ToolPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")

public:
    explicit Technicolor3StripPanelModel(UserDefault<bool>& linkSetting, QObject* parent = nullptr);

    bool linksChannels() const { return m_link->on; }

    struct LinkState {
        bool on = false;
        UserDefault<bool>* setting = nullptr;
    };

private:
    Technicolor3StripPanelModel(std::shared_ptr<LinkState> link, QObject* parent);

    std::shared_ptr<LinkState> m_link;
};

// The three-strip group's header menu: the presets, each one write of all
// three levels through the group's lookup adapter (so one report, one undo
// step). A group without a three-strip filter writes nothing.
class Technicolor3StripPresetsModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")
    // The menu entries (menuContentList form), titles localised.
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)

public:
    using FilterPanelModel::FilterPanelModel;

    void setContext(const FilterPanelContext& context) override;
    void refresh() override {}
    QVariantList menu() const;

    Q_INVOKABLE void choose(const QString& rawValue);
    void apply(Technicolor3StripPreset preset);

private:
    FilterPanelContext m_context;
};

} // namespace velisto
