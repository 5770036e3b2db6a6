/*
 * Holds the tool panels that need no code of their own, written as data: a kind string and an
 * ordered list of slider, chip and switch specs. makeTables builds the whole set on the first call
 * of tableToolPanels, and both public functions then hand out views into that one static vector.
 * Each spec ties a payload member, given as a template argument, to the name its element is looked
 * up by. Some rows also carry a test on the record, which ToolPanelModel runs on every refresh to
 * hide or disable them.
 */
#include "Views/FilterSliders/ToolPanelTables.h"

#include "TuCommon/Localization.h"

#include <ranges>

namespace velisto {
namespace {

using K = AutoEditSliderType;
namespace p = payload;

// Copies what allCases yields, in its order, into the vector a chip strip is made from. An
// enumerator added to that range therefore reaches the strips below without an edit here.
template <class E>
std::vector<E> casesOf() {
    std::vector<E> cases;
    for (E value : allCases<E>())
        cases.push_back(value);
    return cases;
}

// In each entry the first string is the kind that tableToolPanel compares, so it must be unique: a
// second table of the same kind would never be found. The order inside the braces is the order in
// the panel. A row's member pointer and its name string are written separately, and the compiler
// does not check that they agree, so rename both together.
std::vector<ToolPanelDescriptor> makeTables() {
    std::vector<ToolPanelDescriptor> tables;

    // The film looks: slider rows only. Bloom has no row for `softness`; grain
    // puts Intensity first.
    tables.push_back({"BloomFilterSlider",
                      {sliderRow<&p::BloomV2::intensity>("intensity", K::bloomIntensity),
                       sliderRow<&p::BloomV2::threshold>("threshold", K::bloomThreshold),
                       sliderRow<&p::BloomV2::radius>("radius", K::bloomRadius),
                       sliderRow<&p::BloomV2::warmth>("warmth", K::bloomWarmth)}});
    tables.push_back({"GrainFilterSlider",
                      {sliderRow<&p::Grain::grainIntensity>("grainIntensity", K::grainIntensity),
                       sliderRow<&p::Grain::grainSize>("grainSize", K::grainSize),
                       sliderRow<&p::Grain::grainRoughness>("grainRoughness", K::grainRoughness)}});
    tables.push_back(
        {"ChromaticAberrationFilterSlider",
         {sliderRow<&p::ChromaticAberration::intensity>("intensity", K::chromaticAberrationIntensity),
          sliderRow<&p::ChromaticAberration::falloff>("falloff", K::chromaticAberrationFalloff),
          sliderRow<&p::ChromaticAberration::start>("start", K::chromaticAberrationStart),
          sliderRow<&p::ChromaticAberration::redShift>("redShift", K::chromaticAberrationRedShift),
          sliderRow<&p::ChromaticAberration::blueShift>("blueShift", K::chromaticAberrationBlueShift)}});
    // `intensity` and `radius` also name rows of the bloom table. That is no clash, because
    // ToolPanelModel::element searches the elements of one panel only.
    tables.push_back({"HalationFilterSlider",
                      {sliderRow<&p::Halation::intensity>("intensity", K::halationIntensity),
                       sliderRow<&p::Halation::radius>("radius", K::halationRadius),
                       sliderRow<&p::Halation::colorIntensity>("colorIntensity", K::halationColorIntensity),
                       sliderRow<&p::Halation::colorTone>("colorTone", K::halationColorTone)}});
    // The names repeat the payload's members letter for letter, so a lookup has to ask for
    // "p_Den", not for the slider key's filmDensity.
    tables.push_back({"FilmDensityFilterSlider",
                      {sliderRow<&p::FilmDensity::p_Den>("p_Den", K::filmDensity),
                       sliderRow<&p::FilmDensity::p_WR>("p_WR", K::filmDensityWR),
                       sliderRow<&p::FilmDensity::p_WG>("p_WG", K::filmDensityWG),
                       sliderRow<&p::FilmDensity::p_WB>("p_WB", K::filmDensityWB),
                       sliderRow<&p::FilmDensity::p_LimitS>("p_LimitS", K::filmDensityLimitS),
                       sliderRow<&p::FilmDensity::p_LimitL>("p_LimitL", K::filmDensityLimitL)}});
    tables.push_back(
        {"FilmSaturationFilterSlider",
         {sliderRow<&p::FilmSaturation::saturationAdjustment>("saturationAdjustment", K::filmSaturation),
          sliderRow<&p::FilmSaturation::logOffset>("logOffset", K::filmSaturationLogOffset),
          sliderRow<&p::FilmSaturation::softness>("softness", K::filmSaturationSoftness),
          sliderRow<&p::FilmSaturation::midpoint>("midpoint", K::filmSaturationMidpoint)}});
    // Field names and slider keys differ here: foliageC goes with foliageSat, foliageY with
    // foliageTone and foliageR with foliageRange. Neither can be derived from the other.
    tables.push_back({"FoliageFilterSlider",
                      {sliderRow<&p::Foliage::foliageC>("foliageC", K::foliageSat),
                       sliderRow<&p::Foliage::foliageY>("foliageY", K::foliageTone),
                       sliderRow<&p::Foliage::foliageR>("foliageR", K::foliageRange)}});

    // Diffusion: the family chips (titles as they stand) over two rows.
    tables.push_back(
        {"DiffusionFilterSlider",
         {chipStrip<&p::Diffusion::family, DiffusionFamily>("family", "", casesOf<DiffusionFamily>(),
                                                            [](DiffusionFamily f) { return title(f); }),
          sliderRow<&p::Diffusion::strength>("strength", K::diffusionStrength),
          sliderRow<&p::Diffusion::warmth>("warmth", K::diffusionWarmth)}});

    // Strength closes this table, while bleach bypass below opens with it. Moving an entry moves
    // the row on screen and changes nothing in the payload.
    tables.push_back({"SixColorValueFilterSlider",
                      {sliderRow<&p::SixColorValue::red>("red", K::sixColorValueRed),
                       sliderRow<&p::SixColorValue::green>("green", K::sixColorValueGreen),
                       sliderRow<&p::SixColorValue::blue>("blue", K::sixColorValueBlue),
                       sliderRow<&p::SixColorValue::cyan>("cyan", K::sixColorValueCyan),
                       sliderRow<&p::SixColorValue::magenta>("magenta", K::sixColorValueMagenta),
                       sliderRow<&p::SixColorValue::yellow>("yellow", K::sixColorValueYellow),
                       sliderRow<&p::SixColorValue::strength>("strength", K::sixColorValueStrength)}});
    tables.push_back(
        {"BleachBypassFilterSlider",
         {sliderRow<&p::BleachBypass::strength>("strength", K::bleachBypassStrength),
          sliderRow<&p::BleachBypass::desaturation>("desaturation", K::bleachBypassDesaturation),
          sliderRow<&p::BleachBypass::contrast>("contrast", K::bleachBypassContrast),
          sliderRow<&p::BleachBypass::fill>("fill", K::bleachBypassFill),
          sliderRow<&p::BleachBypass::shadowProtection>("shadowProtection", K::bleachBypassShadowProtection),
          sliderRow<&p::BleachBypass::highlightRecovery>("highlightRecovery",
                                                         K::bleachBypassHighlightRecovery)}});

    // Filmic split tone: localised preset chips; Strength first, always shown.
    tables.push_back({"SplitTone2499LogFilterSlider",
                      {chipStrip<&p::SplitTone2499Log::preset, SplitTonePreset>(
                           "preset", localized("Preset"), casesOf<SplitTonePreset>(),
                           [](SplitTonePreset preset) { return localized(title(preset)); }),
                       sliderRow<&p::SplitTone2499Log::strength>("strength", K::splitTone2499LogStrength),
                       sliderRow<&p::SplitTone2499Log::filmSaturation>("filmSaturation",
                                                                       K::splitTone2499LogFilmSaturation),
                       sliderRow<&p::SplitTone2499Log::process>("process", K::splitTone2499LogProcess)}});

    // Blanking: the ratio chips (their own titles); the custom ratio only for
    // `custom`, scale and pans for every preset but `off`.
    const RecordTest isCustom =
        whenPayload<p::Blanking>([](const p::Blanking& b) { return b.preset == AspectRatioPreset::custom; });
    // `custom` passes both tests, so all five elements show; `off` fails both, so only the chips
    // remain; any other preset passes this one alone and shows four, without customRatio. The
    // tests read the record, not the chips, so a preset changed from elsewhere has the same effect
    // at the next refresh.
    const RecordTest isOn =
        whenPayload<p::Blanking>([](const p::Blanking& b) { return b.preset != AspectRatioPreset::off; });
    // The chip strip itself takes no test and stays visible under `off`, which leaves the user a
    // way back to the other presets.
    tables.push_back({"BlankingFilterSlider",
                      {chipStrip<&p::Blanking::preset, AspectRatioPreset>(
                           "preset", localized("Aspect Ratio"), casesOf<AspectRatioPreset>(),
                           [](AspectRatioPreset preset) { return title(preset); }),
                       sliderRow<&p::Blanking::customRatio>("customRatio", K::blankingCustomRatio, isCustom),
                       sliderRow<&p::Blanking::scale>("scale", K::blankingScale, isOn),
                       sliderRow<&p::Blanking::panX>("panX", K::blankingPanX, isOn),
                       sliderRow<&p::Blanking::panY>("panY", K::blankingPanY, isOn)}});

    // CRT: Blend first.
    tables.push_back(
        {"CRTEmulationFilterSlider",
         {sliderRow<&p::CRTEmulation::blend>("blend", K::crtBlend),
          sliderRow<&p::CRTEmulation::distortion>("distortion", K::crtDistortion),
          sliderRow<&p::CRTEmulation::chromatic>("chromatic", K::crtChromatic),
          sliderRow<&p::CRTEmulation::scanlineIntensity>("scanlineIntensity", K::crtScanlineIntensity),
          sliderRow<&p::CRTEmulation::scanlineFrequency>("scanlineFrequency", K::crtScanlineFrequency),
          sliderRow<&p::CRTEmulation::interlace>("interlace", K::crtInterlace),
          sliderRow<&p::CRTEmulation::rollBar>("rollBar", K::crtRollBar)}});
    // The only table with a switch. It sits in the same ordered list as the rows, so it comes last
    // because it is listed last.
    tables.push_back({"LensDistortionFilterSlider",
                      {sliderRow<&p::LensDistortion::k1>("k1", K::lensDistortionK1),
                       sliderRow<&p::LensDistortion::k2>("k2", K::lensDistortionK2),
                       sliderRow<&p::LensDistortion::caStrength>("caStrength", K::lensDistortionCA),
                       sliderRow<&p::LensDistortion::scale>("scale", K::lensDistortionScale),
                       switchRow<&p::LensDistortion::edgeTransparent>("edgeTransparent",
                                                                      localized("Transparent Edges"))}});

    // Print: the papers in their picker order, localised; the paper intensity
    // row is disabled (and dimmed) while no paper is chosen.
    const auto papers = printPaperPickerOrder();
    // The chips follow printPaperPickerOrder rather than casesOf, so the picker's own order
    // decides. In the intensity row the empty third argument is the test for showing, which keeps
    // the row visible, and the fourth is the test for enabling. With `none` the row is disabled at
    // the spec's disabledOpacity; with another paper it is enabled at 1.0. The rolloff and tone
    // rows take no test and do not depend on the paper.
    tables.push_back(
        {"PrintSimulationFilterSlider",
         {chipStrip<&p::PrintSimulation::paperType, PrintPaperType>(
              "paperType", localized("Paper Type"), {papers.begin(), papers.end()},
              [](PrintPaperType paper) { return localized(title(paper)); }),
          sliderRow<&p::PrintSimulation::paperIntensity>(
              "paperIntensity", K::printPaperIntensity, {},
              whenPayload<p::PrintSimulation>(
                  [](const p::PrintSimulation& print) { return print.paperType != PrintPaperType::none; })),
          sliderRow<&p::PrintSimulation::highlightRolloff>("highlightRolloff", K::printHighlightRolloff),
          sliderRow<&p::PrintSimulation::paperTone>("paperTone", K::printPaperTone)}});
    return tables;
}

} // namespace

// The vector is a function-local static: the first call builds it, later calls return the same
// storage. Spans, references and pointers into it stay valid while the program runs, and
// registerToolPanels relies on this when its factories keep references. The localized headings are
// also looked up during that first call and not again for later panels.
std::span<const ToolPanelDescriptor> tableToolPanels() {
    static const std::vector<ToolPanelDescriptor> tables = makeTables();
    return tables;
}

// Compares the kind exactly, one table after another. The result points into the static vector, so
// the caller must not delete it. Kinds registered with a model of their own, such as
// "TetraFilterSlider", are not tables and give null.
const ToolPanelDescriptor* tableToolPanel(std::string_view kind) {
    for (const ToolPanelDescriptor& descriptor : tableToolPanels())
        if (descriptor.kind == kind)
            return &descriptor;
    return nullptr;
}

} // namespace velisto
