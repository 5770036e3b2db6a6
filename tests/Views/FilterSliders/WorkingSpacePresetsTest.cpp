#include "Views/FilterSliders/WorkingSpacePresets.h"

#include "Views/FilterSliders/ColorSpaceTransformMenuColumnModel.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using CST = ColorSpaceTransformValue;
using CS = CST::ColorSpace;
using G = CST::Gamma;

struct PresetCase {
    std::string name;
    CST start;
    std::size_t preset; // index into workingSpacePresets()
    CST expected;
};

CST make(CS inSpace, G inGamma, CS outSpace, G outGamma, CS timeline, G timelineGamma,
         std::optional<bool> toneMapping = std::nullopt) {
    CST value;
    value.inputColorSpace = inSpace;
    value.inputGamma = inGamma;
    value.outputColorSpace = outSpace;
    value.outputGamma = outGamma;
    value.timelineColorSpace = timeline;
    value.timelineGamma = timelineGamma;
    value.toneMapping = toneMapping;
    return value;
}

TEST(WorkingSpacePresets, ApplyKeepsFollowersPairsAndIsOneBracketedEdit) {
    ASSERT_EQ(workingSpacePresets().size(), 2u);
    EXPECT_EQ(workingSpacePresets()[0].id, "ws-dwg");
    EXPECT_EQ(workingSpacePresets()[1].displayName, "Rec.709");
    const std::vector<PresetCase> cases{
        {"explicit pairs: only the timeline changes",
         make(CS::sonySGamut3Cine, G::sonySLog3, CS::rec709, G::gamma24, CS::rec709, G::rec709, true), 0,
         make(CS::sonySGamut3Cine, G::sonySLog3, CS::rec709, G::gamma24, CS::daVinciWideGamut,
              G::daVinciIntermediate, true)},
        {"a following input keeps the old timeline",
         make(CS::timeline, G::timeline, CS::rec709, G::rec709, CS::daVinciWideGamut, G::daVinciIntermediate),
         1, make(CS::daVinciWideGamut, G::daVinciIntermediate, CS::rec709, G::rec709, CS::rec709, G::rec709)},
        {"following input and output",
         make(CS::timeline, G::timeline, CS::timeline, G::timeline, CS::p3D65, G::sRGB, false), 0,
         make(CS::p3D65, G::sRGB, CS::p3D65, G::sRGB, CS::daVinciWideGamut, G::daVinciIntermediate, false)},
        {"the preset already in place still writes everything",
         make(CS::rec709, G::rec709, CS::rec709, G::rec709, CS::rec709, G::rec709), 1,
         make(CS::rec709, G::rec709, CS::rec709, G::rec709, CS::rec709, G::rec709)},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        CST stored = c.start;
        int writes = 0;
        std::vector<bool> edits;
        const Binding<CST> binding{[&] { return stored; },
                                   [&](const CST& value) {
                                       stored = value;
                                       ++writes;
                                   }};
        const WorkingSpacePreset& preset = workingSpacePresets()[c.preset];
        applyWorkingSpacePreset(preset.colorSpace, preset.gamma, binding,
                                [&](bool isEditing) { edits.push_back(isEditing); });
        EXPECT_EQ(stored, c.expected);
        EXPECT_EQ(writes, 6);
        EXPECT_EQ(edits, (std::vector<bool>{true, false}));
    }
}

TEST(WorkingSpacePresets, SectionsReadOnlyTheirRawValues) {
    EXPECT_EQ(colorSpaceTransformSection("input"), ColorSpaceTransformSection::input);
    EXPECT_EQ(rawValue(ColorSpaceTransformSection::output), "output");
    EXPECT_FALSE(colorSpaceTransformSection("Input"));
}

TEST(MenuColumn, BorderCheckMarkAndOfferedOptions) {
    CS stored = CS::rec709;
    std::vector<bool> edits;
    const Binding<CS> selection{[&] { return stored; }, [&](const CS& value) { stored = value; }};
    const auto onEdit = [&](bool isEditing) { edits.push_back(isEditing); };
    const auto name = [](CS space) { return payload::title(space); };

    ColorSpaceTransformMenuColumnModel all(
        menuColumn<CS>("Color Space", selection, CS::rec709, name, onEdit));
    EXPECT_EQ(all.offeredIds().size(), 18u);
    EXPECT_FALSE(all.differsFromDefault());
    EXPECT_EQ(all.selectionName(), "Rec.709");
    EXPECT_EQ(all.selectedId(), QString::fromUtf8(rawValue(CS::rec709).data()));

    all.choose(QString::fromUtf8(rawValue(CS::p3D65).data()));
    EXPECT_EQ(stored, CS::p3D65);
    EXPECT_TRUE(all.differsFromDefault());
    EXPECT_EQ(edits, std::vector<bool>{false});
    // The chosen entry again: the same value, one more finished report.
    all.choose(QString::fromUtf8(rawValue(CS::p3D65).data()));
    EXPECT_EQ(stored, CS::p3D65);
    EXPECT_EQ(edits, (std::vector<bool>{false, false}));

    // An empty list offers nothing (and takes no choice); a list offers its own order.
    ColorSpaceTransformMenuColumnModel none(
        menuColumn<CS>("Color Space", selection, CS::rec709, name, onEdit, std::vector<CS>{}));
    EXPECT_TRUE(none.offeredIds().empty());
    EXPECT_TRUE(none.menu().isEmpty());
    none.choose(QString::fromUtf8(rawValue(CS::rec709).data()));
    EXPECT_EQ(stored, CS::p3D65);
    ColorSpaceTransformMenuColumnModel some(menuColumn<CS>("Color Space", selection, CS::rec709, name, onEdit,
                                                           std::vector<CS>{CS::xyz, CS::acesAP0}));
    EXPECT_EQ(some.offeredIds(),
              (std::vector<std::string>{std::string(rawValue(CS::xyz)), std::string(rawValue(CS::acesAP0))}));
}

} // namespace
} // namespace velisto
