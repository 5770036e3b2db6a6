#pragma once

// The rules of the full colour-grade panel (four collapsible rows, Shadows,
// Midtones, Highlights and Global, each a colour picker and a Blending
// slider), as tables and pure functions without Qt.

#include "GradingTools/Values/AutoEditSliderType.h"
#include "GradingTools/Values/FilterRecords.h"
#include "Platform/ImageCore/Image.h"
#include "TuCommon/Binding.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// One row of the panel, top to bottom. Its id is the raw value of `type`
// ("Shadow", "Midtone", "Highlights", "Global"): the entry of the open-row
// list and the id it sends to scroll the filter list to itself.
struct ColorGradeRow {
    SliderConfig payload::ColorGrading::*field;
    AdjustmentType type;
    AutoEditSliderType autoEditSliderType;
};
std::span<const ColorGradeRow> colorGradeRows();
std::string colorGradeRowId(const ColorGradeRow& row);

// The open-row list (`selectedIDs`): a row is open while its id is listed.
bool isRowOpen(const std::vector<std::string>& selected, std::string_view id);
// Opening appends the id unless listed; with `allowsMultipleOpen` false the
// list becomes the id alone. (The caller then asks the list to scroll to
// the row, also when the id was listed already.)
std::vector<std::string> openingRow(std::vector<std::string> selected, const std::string& id,
                                    bool allowsMultipleOpen);
// Closing removes every copy of the id; the others keep their order.
std::vector<std::string> closingRow(std::vector<std::string> selected, std::string_view id);

// The 20-point swatch of a row header: a ring, a disc inset by 2 and a glow.
struct ColorGradeSwatch {
    Color stroke;
    Color fill;
    Color shadow;
    double shadowRadius = 0;
    bool operator==(const ColorGradeSwatch&) const = default;
};
// A colour within 0.01 of white is neutral (accent ring, dark disc); an
// absent colour is not neutral (white ring, clear disc).
ColorGradeSwatch colorGradeSwatch(const std::optional<RGB>& colour, bool isOpen);

// The tint of an open row's background: white at 10 % scaled by 0.03 for
// no colour, the colour scaled by 0.03 when nearly white, else the colour
// scaled by its HSV saturation (opacity multiplied by the factor).
Color colorGradeBackgroundTint(const std::optional<RGB>& colour);
// The seven stops of the open row's grain gradient: the tint at 1 %,
// clear, 30 %, 2 %, 1 %, 5 %, clear (opacities applied to the tint; clear
// keeps the tint's colour so the blend between stops does not darken).
std::vector<Color> colorGradeBackgroundColors(const Color& tint);

// The app's accent (61, 172, 247) and near black (0.0319 on each channel).
inline constexpr Color editorAccentColor{0.23921569f, 0.6745098f, 0.96862745f, 1};
inline constexpr Color editorNearBlackColor{0.03191295f, 0.03191295f, 0.03191295f, 1};

// The Blending slider of one colour-grade range: one `blending` slider made
// once, so its id stays the same from read to read (slider focus follows
// that id). A read gives it standing at the range's `colorGradeBlend`; a
// write stores the written `currentValue` there and drops the rest.
class ColorGradeBlendSlider {
public:
    Binding<SliderConfig> binding(Binding<SliderConfig> range) const;
    const std::string& id() const { return m_slider->id; }

private:
    std::shared_ptr<SliderConfig> m_slider = std::make_shared<SliderConfig>(AdjustmentType::blending);
};

// The edit handler of the rows: `onEdit` (when set) with the flag, then, on
// the start of an edit, `retireTip` (when set), which retires the
// colour-grade tip for good.
std::function<void(bool)> colorGradeEditHandler(std::function<void(bool)> onEdit,
                                                std::function<void()> retireTip);

} // namespace velisto
