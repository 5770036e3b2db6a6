// Writes the default looks into the "DefaultLuts" bundle: "CinemaV2.json"
// and "DeepLooksV2.json", JSON arrays of presets for the current filter
// set. Each look is a handful of slider positions (the panels' -1...1
// scale) set on a fresh filter store and saved through the store's own
// conversion, so the files hold exactly what the editor would save.
//
//     velisto_default_looks <resource folder>
//
// The classic-set editions ("Cinema.json", "DeepLooks.json") are not
// written: the app always renders with the current set.

#include "GradingTools/Store/EditorFilters.h"
#include "Presets/SavedEdit/SavedPresetsValue.h"
#include "Presets/SavedEdit/StoreConversion.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using P = velisto::FilterProperty;

struct Look {
    const char* id;
    const char* name;
    std::vector<std::pair<P, double>> sliders;
};

// One line per look: what it does, then its slider positions.
const std::vector<Look> kCinemaLooks = {
    // Cool shadows, warm skin, firm contrast: the evening blockbuster.
    {"cinema-teal-night",
     "Teal Night",
     {{P::temperature, -0.25}, {P::tint, -0.1}, {P::contrast, 0.3}, {P::shadows, -0.15}, {P::vibrance, 0.2}}},
    // Low sun: warm, slightly lifted shadows, soft highlights.
    {"cinema-golden-hour",
     "Golden Hr",
     {{P::temperature, 0.35},
      {P::exposure, 0.05},
      {P::highlights, -0.25},
      {P::shadows, 0.15},
      {P::saturation, 0.1}}},
    // Black and white with deep blacks and a clear midtone.
    {"cinema-noir",
     "Noir",
     {{P::saturation, -1}, {P::contrast, 0.45}, {P::blacks, -0.2}, {P::clarity, 0.25}}},
    // Silver retained: muted colour, hard contrast, bright whites.
    {"cinema-bleach",
     "Bleached",
     {{P::saturation, -0.45}, {P::contrast, 0.4}, {P::whites, 0.15}, {P::clarity, 0.15}}},
    // Faded print at dusk: lifted blacks, cool cast, gentle contrast.
    {"cinema-dusk-fade",
     "Dusk Fade",
     {{P::fade, 0.35}, {P::temperature, -0.15}, {P::tint, 0.1}, {P::contrast, -0.1}, {P::saturation, -0.15}}},
    // Steel-blue daylight with crisp edges and a dark frame.
    {"cinema-cool-steel",
     "Cool Steel",
     {{P::temperature, -0.4}, {P::saturation, -0.2}, {P::clarity, 0.3}, {P::vignette, -0.3}}},
};

const std::vector<Look> kDeepLooks = {
    // Dense blue-greens, darker exposure, rich colour.
    {"deep-ocean",
     "Deep Ocean",
     {{P::exposure, -0.1}, {P::temperature, -0.3}, {P::tint, -0.2}, {P::vibrance, 0.35}, {P::contrast, 0.2}}},
    // Firelight: warm, dense shadows, glowing highlights.
    {"deep-ember",
     "Ember",
     {{P::temperature, 0.5},
      {P::tint, 0.1},
      {P::shadows, -0.25},
      {P::highlights, 0.1},
      {P::saturation, 0.2}}},
    // Forest greens pushed, warm light, soft contrast.
    {"deep-moss", "Moss", {{P::tint, -0.3}, {P::temperature, 0.1}, {P::vibrance, 0.3}, {P::contrast, -0.1}}},
    // Magenta-leaning night with deep blacks.
    {"deep-velvet",
     "Velvet",
     {{P::tint, 0.35}, {P::blacks, -0.3}, {P::contrast, 0.25}, {P::saturation, 0.15}}},
    // Nearly monochrome, cold, with heavy shadows.
    {"deep-ink",
     "Ink",
     {{P::saturation, -0.75}, {P::temperature, -0.2}, {P::shadows, -0.35}, {P::contrast, 0.35}}},
    // Desert haze: warm, faded, bright.
    {"deep-dune",
     "Dune",
     {{P::temperature, 0.3}, {P::fade, 0.25}, {P::exposure, 0.1}, {P::saturation, -0.1}}},
};

bool writeLooks(const fs::path& file, const std::vector<Look>& looks) {
    velisto::json::Json array = velisto::json::Json::array();
    for (const Look& look : looks) {
        velisto::EditorFilters store;
        for (const auto& [property, position] : look.sliders) {
            bool isSlider = false;
            store.modify(property, [&, position = position](velisto::FilterSliderConfig& record) {
                if (auto* slider = std::get_if<velisto::SliderConfig>(&record.value.payload())) {
                    slider->currentValue = position;
                    isSlider = true;
                }
            });
            if (!isSlider) {
                std::cerr << "velisto_default_looks: " << look.name << " sets a filter without a slider\n";
                return false;
            }
        }
        velisto::SavedPresetsValue preset;
        preset.id = look.id;
        preset.name = look.name;
        preset.createdAt = velisto::json::dateFromReferenceSeconds(0);
        preset.filters = velisto::savableModel(store, velisto::SavableFiltersModel{});
        preset.category = std::string();
        preset.version = velisto::kPresetFormatVersion;
        array.push_back(velisto::json::encode(preset));
    }
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << array.dump();
        if (!out.flush()) {
            std::cerr << "velisto_default_looks: cannot write " << temporary << "\n";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velisto_default_looks <resource folder>\n";
        return 2;
    }
    const fs::path bundle = fs::path(argv[1]) / "DefaultLuts.bundle";
    std::error_code ec;
    fs::create_directories(bundle, ec);
    if (ec) {
        std::cerr << "velisto_default_looks: cannot create " << bundle << ": " << ec.message() << "\n";
        return 1;
    }
    if (!writeLooks(bundle / "CinemaV2.json", kCinemaLooks) ||
        !writeLooks(bundle / "DeepLooksV2.json", kDeepLooks))
        return 1;
    return 0;
}
