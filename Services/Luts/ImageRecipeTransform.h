#pragma once

// A colour transform (for baking, CubeWriter.h) that runs colours through an
// image recipe of the engine: the grading pipeline's render plugs in here.

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Services/Luts/CubeWriter.h"
#include "TuCommon/Error.h"

#include <functional>
#include <memory>

namespace velisto {

// Turns an input image into the graded image; returning the input itself
// means neutral.
using ImageGrade = std::function<Expected<ImagePtr>(const ImagePtr& input)>;

// The colours are handed to `grade` as a float picture whose values are
// colours of `colorSpace` (what the cube's input means) and read back in
// the same space as floats, so values beyond 0..1 survive. A grade that
// hands back its very input is the identity, copied exactly. `context`
// renders (it is thread-safe); it is kept alive by the transform.
ColorTransform imageRecipeTransform(ImageGrade grade, ColorSpaceId colorSpace,
                                    std::shared_ptr<RenderContext> context);

} // namespace velisto
