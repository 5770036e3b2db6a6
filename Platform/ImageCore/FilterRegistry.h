#pragma once

// Filters by name. The built-ins are present from the first use of
// shared(); the app registers its own filters with registerFilter(). Thread-safe.
//
// Built-in names and their inputs (defaults in brackets):
//   "CIColorMatrix"            inputRVector (1,0,0,0) inputGVector (0,1,0,0) inputBVector (0,0,1,0)
//                              inputAVector (0,0,0,1) inputBiasVector (0,0,0,0); on straight colour
//   "CISourceOverCompositing"  inputImage over inputBackgroundImage
//   "CIMultiplyCompositing"    inputImage x inputBackgroundImage
//   "CIAdditionCompositing", "CIScreenBlendMode", "CIOverlayBlendMode", "CIMultiplyBlendMode",
//   "CILuminosityBlendMode"    inputImage, inputBackgroundImage
//   "CIBlendWithMask"          inputImage, inputBackgroundImage, inputMaskImage (mask's luminance)
//   "CIBlendWithRedMask"       ... mask's red channel
//   "CIMinimumComponent"       rgb = min(r, g, b)
//   "CIConstantColorGenerator" inputColor (black)
//   "CIRandomGenerator"        deterministic noise, every channel uniform in [0, 1), alpha 1
//   "CIGaussianBlur"           inputRadius (10) = sigma in pixels
//   "CITemperatureAndTint"     inputNeutral (6500, 0) inputTargetNeutral (6500, 0)
//   "CIHighlightShadowAdjust"  inputRadius (0) inputShadowAmount (0) inputHighlightAmount (1)
//   "CIToneCurve"              inputPoint0..4 ((0,0) (0.25,0.25) (0.5,0.5) (0.75,0.75) (1,1))
//   "CIColorControls"          inputSaturation (1) inputBrightness (0) inputContrast (1)
//   "CIVibrance"               inputAmount (0)
//   "CIExposureAdjust"         inputEV (0)
//   "CIColorCubeWithColorSpace" inputCubeDimension (2) inputCubeData inputColorSpace (sRGB)
//                              inputCubeDomainMin/Max ((0,0,0) (1,1,1)) inputShaperData
//                              inputShaperDomainMin/Max ((0,0,0) (1,1,1))
//   "CILinearGradient", "CISmoothLinearGradient"  inputPoint0 inputPoint1 inputColor0 inputColor1
//   "CIRadialGradient"         inputCenter inputRadius0 inputRadius1 inputColor0 inputColor1
//   "CIHueSaturationValueGradient" inputValue (1) inputRadius (300) inputSoftness (1) inputDither (1)
//   "CICrop"                   inputRectangle
//   "CIAffineTransform"        inputTransform
//   "CILanczosScaleTransform"  inputScale (1) inputAspectRatio (1)
// Formulas are documented where each family is implemented.

#include "Platform/ImageCore/Filter.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace velisto {

using FilterFactory = std::function<FilterPtr()>;

class FilterRegistry {
public:
    static FilterRegistry& shared();

    // Fails when the name is empty or taken; a failure is also logged and
    // kept for failedRegistrations() (see KernelRegistry).
    Expected<void> registerFilter(std::string name, FilterFactory factory);
    bool contains(std::string_view name) const;
    // "name: reason" of every registration that failed, in order.
    std::vector<std::string> failedRegistrations() const;
    std::vector<std::string> names() const;

    // A new filter with its defaults set; an unknown name is an Error.
    Expected<FilterPtr> make(std::string_view name) const;
    // make(), set `inputs` (checked), output().
    Expected<ImagePtr> apply(std::string_view name, const FilterInputs& inputs) const;

    FilterRegistry();
    ~FilterRegistry();
    FilterRegistry(const FilterRegistry&) = delete;
    FilterRegistry& operator=(const FilterRegistry&) = delete;

private:
    mutable std::shared_mutex m_mutex;
    std::unordered_map<std::string, FilterFactory> m_factories;
    std::vector<std::string> m_failures;
};

// A filter given by a description and a pure function of its inputs (with
// defaults filled in). The built-ins are of this kind; so may app filters be.
class FunctionFilter : public Filter {
public:
    using Function = std::function<Expected<ImagePtr>(const FilterInputs&)>;
    FunctionFilter(FilterDescription description, Function function);
    Expected<ImagePtr> output() const override;

private:
    Function m_function;
};

// The start-up check of the app's image engine: fails, naming each one, when
// a filter or kernel registration failed (an empty name, a name taken twice,
// a signature unfit for its kind) or a registered filter name makes no
// filter or another one, so that a render never meets a filter or kernel
// missing by a mistyped or clashing name.
Expected<void> checkImageRegistrations(const FilterRegistry& filters, const KernelRegistry& kernels);

} // namespace velisto
