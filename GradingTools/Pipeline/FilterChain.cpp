#include "GradingTools/Pipeline/FilterChain.h"

#include "GradingTools/Kernels/GlowFilter.h"
#include "GradingTools/Pipeline/FilterActivity.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace velisto {

namespace {

using Type = EditorFilterTypes;
using A = AdjustmentType;
using FilterOf = const GradingFilter& (*)(const PipelineFilters&);

enum class Kind {
    Plain,
    InputTransform,
    TempTint,
    HighlightsShadows,
    ColorGradeWheels,
    Luts,
    OutputTransform
};

struct StageRow {
    Kind kind;
    std::string_view name;
    Type type;
    std::optional<AdjustmentType> adjustment;
    FilterOf filter;
    std::optional<Bracket> bracket;
};

#define FILTER_OF(member) [](const PipelineFilters& f) -> const GradingFilter& { return f.member; }
#define SLIDER_STAGE(member, Filter, type, bracket, ...)                                                     \
    {Kind::Plain, #member, Type::type, {}, FILTER_OF(member), bracket},
#define FILTER_STAGE(member, Filter, type, bracket, adjustment)                                              \
    {Kind::Plain, #member, Type::type, adjustment, FILTER_OF(member), bracket},
#define OWN_STAGE(kind, name, type, adjustment, bracket)                                                     \
    {Kind::kind, name, Type::type, adjustment, nullptr, bracket},

// The chain in render order (PipelineFilters.h). Noise reduction, hue and
// vignette have sliders of their own in the editor, so they have stages of
// their own too: a slider that moves and changes nothing would be a plain
// fault.
const StageRow stages[] = {VELISTO_PIPELINE_CHAIN(SLIDER_STAGE, FILTER_STAGE, OWN_STAGE)};

#undef SLIDER_STAGE
#undef FILTER_STAGE
#undef OWN_STAGE
#undef FILTER_OF

// clang-format off
// The colour-grade wheels, in the order they grade; they run as one pass.
using WheelOf = const ColorGradeMetalFilter& (*)(const PipelineFilters&);
struct WheelRow {
    std::string_view name;
    AdjustmentType adjustment;
    WheelOf filter;
};
#define WHEEL(member) [](const PipelineFilters& f) -> const ColorGradeMetalFilter& { return f.member; }
const WheelRow wheels[] = {
    {"colorGradeShadowsMetalFilter", A::colorGradeShadowColor, WHEEL(colorGradeShadowsMetalFilter)},
    {"colorGradeMidtonesMetalFilter", A::colorGradeMidtoneColor, WHEEL(colorGradeMidtonesMetalFilter)},
    {"colorGradeHighlightsMetalFilter", A::colorGradeHighlightsColor, WHEEL(colorGradeHighlightsMetalFilter)},
    {"colorGradeGlobalMetalFilter", A::colorGradeGlobalColor, WHEEL(colorGradeGlobalMetalFilter)},
};
#undef WHEEL
// clang-format on

constexpr int kLinearCode = 11;

bool undoes(const ColorSpaceTransformFilter& a, const ColorSpaceTransformFilter& b) {
    return !a.toneMappingEnabled && !b.toneMappingEnabled && a.inputColorSpace == b.outputColorSpace &&
           a.inputGamma == b.outputGamma && a.outputColorSpace == b.inputColorSpace &&
           a.outputGamma == b.inputGamma;
}

// The transform's code of the transfer function of an engine space whose
// primaries are Rec. 709's; none for other primaries.
std::optional<int> rec709TransferCode(ColorSpaceId space) {
    switch (space) {
    case ColorSpaceId::SRGB:
        return 15;
    case ColorSpaceId::Rec709:
        return 12;
    case ColorSpaceId::LinearSRGB:
        return 11;
    default:
        return std::nullopt;
    }
}

// Stages that read other pixels than their own, depend on where a pixel
// is, or change alpha: the fold ends before them.
bool isOutsideFold(Type type) {
    return reach(type) == FilterReach::area;
}

// What the folded steps are made from: every record but those of the stages
// outside the fold, the LUT stages the stack holds, and the render's flags.
ColorFoldKey foldKey(const ChainInputs& in, ColorSpaceId space) {
    ColorFoldKey key;
    for (const FilterProperty property : allFilterProperties()) {
        const Type type = filterType(property);
        if (isOutsideFold(type))
            continue;
        key.records.push_back(in.snapshot.record(property));
        key.flags.push_back(in.snapshot.isEnabled(type) ? 1 : 0);
    }
    for (const auto& stage : in.luts.stages())
        key.stages.push_back(stage);
    key.flags.insert(key.flags.end(), {in.useLegacyHighlightsShadows ? 1 : 0,
                                       static_cast<int>(in.signalSpace), static_cast<int>(space)});
    return key;
}

bool isGlow(const StageRow& stage) {
    return stage.type == Type::diffusion || stage.type == Type::bloom || stage.type == Type::halation;
}

class ChainBuilder {
public:
    ChainBuilder(ImagePtr source, const ChainInputs& inputs)
        : m_image(std::move(source)), m_in(inputs), m_f(inputs.filters),
          m_transformOn(isFilterActive(Type::colorSpaceTransform, std::nullopt, inputs.snapshot)) {}

    ImagePtr build() {
        // The glows take their levels from a half-size copy graded alongside
        // the picture up to the last glow that runs (GlowFilter.h).
        for (const StageRow& stage : stages)
            if (isGlow(stage) && active(stage))
                ++m_glowsToRun;
        if (m_glowsToRun > 0)
            m_reduced = pyramid::halfSize(m_image);
        beginFold();
        for (const StageRow& stage : stages)
            run(stage);
        flushTransform();
        endFold();
        return m_image;
    }

private:
    bool active(const StageRow& stage) const {
        return isFilterActive(stage.type, stage.adjustment, m_in.snapshot);
    }

    // Runs one step on the picture and on its half-size copy while there is
    // one, and on the lattice while the fold lasts. The picture takes the
    // step as well, so that a fold that cannot be baked leaves the direct
    // chain (recipes cost nothing until rendered).
    template <class Step>
    void onBoth(const Step& step) {
        if (m_lattice) {
            ImagePtr folded = step(m_lattice);
            if (folded && isPerPixelOver(*folded, *m_lattice))
                m_lattice = std::move(folded);
            else
                endFold();
        }
        m_image = step(m_image);
        if (m_reduced)
            m_reduced = step(m_reduced);
    }

    // The fold starts on a picture whose colours are bounded code values of
    // its stored space.
    void beginFold() {
        if (!m_in.fold || !m_image)
            return;
        m_foldSpace = m_image->boundedStoredSpace();
        if (!m_foldSpace)
            return;
        m_identity = m_in.fold->identity(*m_foldSpace);
        m_lattice = m_identity;
        m_foldPicture = m_image;
        m_foldReduced = m_reduced;
    }

    // Replaces the steps folded so far by one lookup into their baked table.
    void endFold() {
        if (!m_lattice)
            return;
        const ImagePtr graded = std::exchange(m_lattice, nullptr);
        if (graded == m_identity)
            return;
        auto lattice = m_in.fold->lattice(graded, *m_foldSpace, foldKey(m_in, *m_foldSpace));
        // A bake that fails keeps the steps as they are on the picture.
        if (!lattice)
            return;
        ImagePtr picture = (*lattice)->apply(m_foldPicture);
        ImagePtr reduced = m_foldReduced ? (*lattice)->apply(m_foldReduced) : nullptr;
        if (!picture || (m_foldReduced && !reduced))
            return;
        m_image = std::move(picture);
        m_reduced = std::move(reduced);
    }

    void record(std::string_view name) {
        if (m_in.recording)
            m_in.recording->emplace_back(name);
    }

    void run(const StageRow& stage) {
        switch (stage.kind) {
        case Kind::InputTransform:
            if (m_transformOn)
                inputTransform(stage.name);
            return;
        case Kind::OutputTransform:
            if (m_transformOn)
                outputTransform(stage.name);
            return;
        case Kind::TempTint:
            if (isFilterActive(Type::temperature, std::nullopt, m_in.snapshot) ||
                isFilterActive(Type::tint, std::nullopt, m_in.snapshot))
                filter(stage.name, m_f.tempTintHueFilter);
            return;
        case Kind::HighlightsShadows:
            if (!active(stage))
                return;
            if (m_in.useLegacyHighlightsShadows)
                bracketed(Bracket::highlightsShadows, "highlightsShadows", m_f.highlightsShadows);
            else
                bracketed(Bracket::resolveHL, "resolveHighlightsShadows", m_f.resolveHighlightsShadows);
            return;
        case Kind::ColorGradeWheels:
            colorGradeWheels();
            return;
        case Kind::Luts:
            luts(stage);
            return;
        case Kind::Plain:
            if (!active(stage))
                return;
            if (isOutsideFold(stage.type)) {
                flushTransform();
                endFold();
            }
            if (stage.bracket)
                bracketed(*stage.bracket, stage.name, stage.filter(m_f));
            else
                filter(stage.name, stage.filter(m_f));
            return;
        }
    }

    // The picture's code values are what the edit's input transform decodes.
    // When the picture's encoding is the transform's own input transfer on
    // Rec. 709 primaries, the engine's linear values are those decoded
    // values already, and the transform starts from them.
    void inputTransform(std::string_view name) {
        m_inputTransform = m_f.inputColorSpaceTransformFilter;
        if (rec709TransferCode(m_in.signalSpace) == m_inputTransform->inputGamma)
            m_inputTransform->inputGamma = kLinearCode;
        else
            onBoth([&](const ImagePtr& image) { return image->convertingWorkingSpaceTo(m_in.signalSpace); });
        transform(name, *m_inputTransform);
    }

    void outputTransform(std::string_view name) {
        m_outputTransform = m_f.outputColorSpaceTransformFilter;
        const bool folded = rec709TransferCode(m_in.signalSpace) == m_outputTransform->outputGamma;
        if (folded)
            m_outputTransform->outputGamma = kLinearCode;
        transform(name, *m_outputTransform);
        flushTransform();
        if (!folded)
            onBoth(
                [&](const ImagePtr& image) { return image->convertingToWorkingSpaceFrom(m_in.signalSpace); });
    }

    // The active wheels, each recorded, as one per-pixel pass.
    void colorGradeWheels() {
        std::vector<const ColorGradeMetalFilter*> active;
        for (const WheelRow& wheel : wheels)
            if (isFilterActive(Type::colorGrade, wheel.adjustment, m_in.snapshot)) {
                record(wheel.name);
                active.push_back(&wheel.filter(m_f));
            }
        if (active.empty())
            return;
        flushTransform();
        onBoth([&](const ImagePtr& image) { return ColorGradeMetalFilter::applyInOrder(active, image); });
    }

    // The LUT stack runs while the luts filter is on and holds LUTs; the
    // transforms around it follow the edit's colour space transform.
    void luts(const StageRow& stage) {
        const TransformPair& pair = m_f.bracket(Bracket::luts);
        if (m_transformOn)
            transform(preName(Bracket::luts), pair.pre);
        if (active(stage) && !m_in.luts.isEmpty()) {
            flushTransform();
            record(stage.name);
            onBoth([&](const ImagePtr& image) { return m_in.luts.apply(image); });
        }
        if (m_transformOn)
            transform(postName(Bracket::luts), pair.post);
    }

    void bracketed(Bracket bracket, std::string_view name, const GradingFilter& f) {
        const TransformPair& pair = m_f.bracket(bracket);
        const std::optional<ColorSpaceId> encoding = engineEncoding(filterSpace(bracket));
        if (m_transformOn)
            transform(preName(bracket), pair.pre);
        else if (!encoding)
            silentTransform(m_f.linearToLogIntermediate.pre);
        if (encoding) {
            flushTransform();
            onBoth([&](const ImagePtr& image) { return image->convertingWorkingSpaceTo(*encoding); });
        }
        filter(name, f);
        if (encoding)
            onBoth([&](const ImagePtr& image) { return image->convertingToWorkingSpaceFrom(*encoding); });
        if (m_transformOn)
            transform(postName(bracket), pair.post);
        else if (!encoding)
            silentTransform(m_f.linearToLogIntermediate.post);
    }

    void filter(std::string_view name, const GradingFilter& f) {
        flushTransform();
        record(name);
        if (const auto* glow = dynamic_cast<const GlowFilter*>(&f)) {
            const bool more = --m_glowsToRun > 0;
            GlowImages out = glow->applyGlow(m_image, m_reduced,
                                             more ? GlowFilter::Copy::wanted : GlowFilter::Copy::notWanted);
            if (out.picture)
                m_image = std::move(out.picture);
            m_reduced = more ? std::move(out.reduced) : nullptr;
            return;
        }
        // A filter that reads its input twice (a neighbourhood pass and a
        // per-pixel composite) costs one evaluation of it: the engine keeps
        // what a neighbourhood pass materialises for the other reader.
        onBoth([&](const ImagePtr& image) {
            ImagePtr output = f.apply(image);
            return output ? output : image;
        });
    }

    void transform(std::string_view name, const ColorSpaceTransformFilter& cst) {
        record(name);
        silentTransform(cst);
    }

    // Holds a transform back until the next step, so that a transform the
    // next one undoes costs nothing.
    void silentTransform(const ColorSpaceTransformFilter& cst) {
        if (m_pending && undoes(*m_pending, cst)) {
            m_pending = nullptr;
            return;
        }
        flushTransform();
        m_pending = &cst;
    }

    void flushTransform() {
        if (!m_pending)
            return;
        if (m_image)
            onBoth([&](const ImagePtr& image) { return m_pending->apply(image); });
        m_pending = nullptr;
    }

    ImagePtr m_image;
    // The half-size copy of the picture while a glow is still to run.
    ImagePtr m_reduced;
    int m_glowsToRun = 0;
    const ChainInputs& m_in;
    const PipelineFilters& m_f;
    const bool m_transformOn;
    const ColorSpaceTransformFilter* m_pending = nullptr;
    // While the fold lasts: the lattice through the steps so far, and the
    // picture and its copy as they were where the fold began.
    std::optional<ColorSpaceId> m_foldSpace;
    ImagePtr m_identity;
    ImagePtr m_lattice;
    ImagePtr m_foldPicture;
    ImagePtr m_foldReduced;
    std::optional<ColorSpaceTransformFilter> m_inputTransform;
    std::optional<ColorSpaceTransformFilter> m_outputTransform;
};

} // namespace

ImagePtr buildChain(const ImagePtr& source, const ChainInputs& inputs) {
    if (!source)
        return nullptr;
    return ChainBuilder(source, inputs).build();
}

} // namespace velisto
