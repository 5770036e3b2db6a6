#pragma once

// Shared helpers of the pipeline tests: a store to edit and snapshot, small
// generated pictures, in-memory LUT cubes and a resolver that counts calls.

#include "GradingTools/Pipeline/FilterActivity.h"
#include "GradingTools/Pipeline/LutStack.h"
#include "GradingTools/Pipeline/RenderPipeline.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velisto::test {

// Edits one record of a store in place.
template <class Payload, class Edit>
void edit(EditorFilters& store, EditorFilterTypes type, Edit&& change) {
    store.modify(keyPathByFilterType(type), [&](FilterSliderConfig& record) {
        Payload* payload = record.value.get<Payload>();
        ASSERT_NE(payload, nullptr);
        change(*payload);
    });
}
void setSlider(EditorFilters& store, EditorFilterTypes type, double value);
// Moves a slider so that its filter value is `filterValue`.
void setFilterValue(SliderConfig& slider, double filterValue);
void turnOnColorSpaceTransform(EditorFilters& store);
void addLut(EditorFilters& store, const std::string& path, double intensity = 1);

// A copy of `base` with `record` in `property` (any case, unchecked).
FilterSnapshot snapshotWith(const FilterSnapshot& base, FilterProperty property, FilterSliderConfig record);

// An opaque sRGB picture of `width` x `height` with gradients in every channel.
std::shared_ptr<const PixelBuffer> gradientPicture(int width = 48, int height = 32);
ImageModel modelOf(const std::shared_ptr<const PixelBuffer>& picture);

// The image's extent as working-space floats.
PixelBuffer renderWorking(const ImagePtr& image);
// Largest channel difference of two renders of equal size (infinity otherwise).
double maxDifference(const PixelBuffer& a, const PixelBuffer& b);

// A 17-point cube of `look` over sRGB-encoded values.
std::shared_ptr<const LutCube> makeCube(const std::function<std::array<float, 3>(float, float, float)>& look);
// Warm, contrasty; and the inverse of every channel.
std::shared_ptr<const LutCube> warmCube();
std::shared_ptr<const LutCube> invertCube();

// Resolves LUT files from an in-memory table by file name; names it does not
// hold fail. Counts the calls per file name.
struct CubeLibrary {
    std::map<std::string, std::shared_ptr<const LutCube>> cubes;
    std::shared_ptr<std::map<std::string, int>> calls = std::make_shared<std::map<std::string, int>>();
    LutFilterResolver resolver() const;
    int callCount() const;
};

// The names that recorded renders list, in order.
std::string joined(const StageRecording& recording);

} // namespace velisto::test
