#pragma once

// The LUT stack of a pipeline: the applied LUTs of the edit, in order, each
// mixed over its input by its intensity.
//
// LUT files are never read here: the pipeline's creator supplies a resolver
// that turns a LUTValue into a ready LUT at full strength, as a colour cube
// (the usual case) or as any image transform. Resolved LUTs and the stages
// made from them are immutable, so pipelines may share them.

#include "GradingTools/Kernels/ShaderFilter.h"
#include "GradingTools/Values/FilterRecords.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Filter.h"
#include "TuCommon/Error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velisto {

// A 3-D colour lookup table applied to the picture encoded in `colorSpace`:
// dimension^3 entries of four floats (r, g, b, a), red varying fastest,
// over the colours domainMin..domainMax, optionally after a per-channel 1-D
// table (shaperData: RGB float triples over shaperDomainMin..Max), as the
// engine's "CIColorCubeWithColorSpace" takes them. dimension 0 with a shaper
// is the 1-D table alone.
struct LutCube {
    int dimension = 0;
    ByteBlock data;
    ColorSpaceId colorSpace = ColorSpaceId::SRGB;
    Vec3 domainMin{0, 0, 0};
    Vec3 domainMax{1, 1, 1};
    ByteBlock shaperData;
    Vec3 shaperDomainMin{0, 0, 0};
    Vec3 shaperDomainMax{1, 1, 1};
};

using ResolvedLut = std::variant<std::shared_ptr<const LutCube>, std::shared_ptr<const GradingFilter>>;

// The cube of a "CIColorCubeWithColorSpace" filter (what LUT file readers
// make), sharing its data; an error for a filter of another kind or size.
Expected<ResolvedLut> resolvedLutFromColorCubeFilter(const Filter& filter);
// Called on the rendering thread, once per LUT each time the stack is built.
// It must not scale by the LUT's intensity: the stack applies it.
using LutFilterResolver = std::function<Expected<ResolvedLut>(const LUTValue&)>;

// One LUT of the stack at its intensity (0: the input itself, 1: the LUT).
// A cube or a shaper alone takes the intensity into its entries (entry' =
// identity + a (entry - identity), the identity over the table's domain:
// exact for the linear lookup inside the domain); a shaper with a cube, and
// any other transform, is mixed over its input.
class LutStage final : public GradingFilter {
public:
    // Null for a cube of the wrong size.
    static std::shared_ptr<const LutStage> make(const ResolvedLut& lut, double intensity);
    ImagePtr apply(const ImagePtr& input) const override;

private:
    // The colour cube filter's inputs, without the image.
    std::optional<FilterInputs> m_cube;
    std::shared_ptr<const GradingFilter> m_mixed;
};

class LutStack {
public:
    using Stages = std::vector<std::shared_ptr<const LutStage>>;

    LutStack(std::string pipelineId, LutFilterResolver resolver);

    // Rebuilds the stack when `value` differs from the value it was last
    // built from, or when a LUT of it could not be loaded last time. A LUT
    // the resolver cannot load is left out and reported, and asked for again
    // at the next update, so a LUT that becomes loadable appears then.
    void update(const payload::Luts& value);
    // The stack of `value` made anew, failures reported with `prefix`
    // ("[renderLutsOnly]"); the remembered value is cleared, so the next
    // update() rebuilds.
    void replaceForLutsOnly(const payload::Luts& value);

    const Stages& stages() const { return m_stages; }
    bool isEmpty() const { return m_stages.empty(); }
    // Whether the last update() loaded every LUT of its value.
    bool isComplete() const { return m_lastValue && m_stages.size() == m_lastValue->luts.size(); }
    // Every stage in order, the first LUT first; the input itself when empty.
    ImagePtr apply(const ImagePtr& input) const;

private:
    Stages build(const payload::Luts& value, const std::string& prefix) const;

    std::string m_pipelineId;
    LutFilterResolver m_resolver;
    Stages m_stages;
    std::optional<payload::Luts> m_lastValue;
};

} // namespace velisto
