/*
 * Builds the three-strip panel as a descriptor of one switch and three channel rows, and applies
 * the header menu's presets. The switch and the rows share one LinkState through a shared pointer:
 * the switch changes it, and each row reads it at the moment of a write, so toggling needs no
 * rebuilding of rows. Presets take a separate path, through the lookup adapter, and set their
 * levels without regard to the link.
 */
#include "Views/FilterSliders/Technicolor3StripPanelModel.h"

#include "TuCommon/Localization.h"
#include "TuCommon/Views/MenuContentList.h"

namespace velisto {
namespace {

using Strip = payload::Technicolor3Strip;
using Link = Technicolor3StripPanelModel::LinkState;

// The channels a linked write runs over; a channel missing here would not follow the others.
constexpr SliderConfig Strip::*channels[] = {&Strip::adjLevelR, &Strip::adjLevelG, &Strip::adjLevelB};

// The row of one channel: a write replaces the channel and, while linked,
// gives the other two its current value, then writes the record once.
template <auto Channel>
SliderRowSpec channelRow(std::string field, AutoEditSliderType key, std::shared_ptr<Link> link) {
    // Takes the ordinary slider row and replaces only its binding; field, key and the remaining
    // settings stay as sliderRow() made them.
    SliderRowSpec row = sliderRow<Channel>(std::move(field), key);
    row.bind = [link](const FilterBinding& filter) {
        const Binding<Strip> strip = caseAdapter<Strip>(filter);
        return Binding<SliderConfig>{[strip] { return strip.get().*Channel; },
                                     [strip, link](const SliderConfig& written) {
                                         // Read afresh on each write, so that changes made since
                                         // the binding was created are not overwritten with old
                                         // values.
                                         Strip record = strip.get();
                                         record.*Channel = written;
                                         // With the link on, writing red with a current value of
                                         // 0.4 also sets green and blue to 0.4; with it off, only
                                         // red changes.
                                         if (link->on)
                                             for (SliderConfig Strip::*other : channels)
                                                 if (other != Channel)
                                                     (record.*other).currentValue = written.currentValue;
                                         strip.set(record);
                                     }};
    };
    return row;
}

ToolPanelDescriptor stripDescriptor(const std::shared_ptr<Link>& link) {
    // Both functions ignore the filter they are given, because the link is not part of the record;
    // the final false turns off the edit report for the same reason.
    SwitchRowSpec linkRow{"linksChannels", localized("Link Channels"),
                          [link](const FilterSliderConfig&) { return link->on; },
                          [link](const FilterBinding&, bool on) {
                              // Setting the state it already has does not touch the stored
                              // setting.
                              if (link->on == on)
                                  return;
                              link->on = on;
                              if (link->setting)
                                  link->setting->setValue(on);
                          },
                          false};
    return {"Technicolor3StripFilterSlider",
            {std::move(linkRow),
             channelRow<&Strip::adjLevelR>("adjLevelR", AutoEditSliderType::technicolor3StripR, link),
             channelRow<&Strip::adjLevelG>("adjLevelG", AutoEditSliderType::technicolor3StripG, link),
             channelRow<&Strip::adjLevelB>("adjLevelB", AutoEditSliderType::technicolor3StripB, link)}};
}

} // namespace

// Makes the shared state first and then delegates, so the rows and linksChannels() use the same
// object. Only the setting's address is kept, so the setting must outlive every use of the switch.
Technicolor3StripPanelModel::Technicolor3StripPanelModel(UserDefault<bool>& linkSetting, QObject* parent)
    : Technicolor3StripPanelModel(std::make_shared<Link>(Link{linkSetting.value(), &linkSetting}), parent) {}

// The base class is initialised before m_link, so the descriptor copies the pointer while it is
// still set; the move comes after.
Technicolor3StripPanelModel::Technicolor3StripPanelModel(std::shared_ptr<LinkState> link, QObject* parent)
    : ToolPanelModel(stripDescriptor(link), parent), m_link(std::move(link)) {}

void Technicolor3StripPresetsModel::setContext(const FilterPanelContext& context) {
    m_context = context;
}

QVariantList Technicolor3StripPresetsModel::menu() const {
    std::vector<MenuContent> entries;
    for (const Technicolor3StripPresetRow& row : technicolor3StripPresets())
        entries.push_back(
            MenuContent::item({std::string(row.rawValue), localized(row.rawValue), std::string(row.symbol)}));
    return menuContentList(entries);
}

void Technicolor3StripPresetsModel::choose(const QString& rawValue) {
    // Text that names no preset is ignored and nothing is written.
    if (const auto preset = technicolor3StripPresetFromRaw(rawValue.toStdString()))
        apply(*preset);
}

void Technicolor3StripPresetsModel::apply(Technicolor3StripPreset preset) {
    // A local adapter: the write makes the group hand a new context at once,
    // which must not destroy the adapter that is writing.
    const Binding<Strip> config = lookupAdapter<Strip>(m_context.toggles, m_context.onAction);
    config.set(withPreset(config.get(), preset));
}

} // namespace velisto
