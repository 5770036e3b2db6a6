#pragma once

#include "Presets/SavedEdit/DisabledFilterState.h"
#include "Presets/SavedEdit/SavableFiltersModel.h"
#include "TuCommon/Json/JsonKit.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velisto {

// The saved form of an edit's mask layer stack, embedded under "maskLayers"
// of projects and presets. Keys are the field names, written in field order.
//
// Reading is tolerant: a layer that fails to read is dropped (and logged)
// while the others survive; a missing, null or non-array "layers" gives an
// empty stack. The only error out of decode is a value that is not an object.
// A shape ("type") is an object with exactly one case member, "radial",
// "linear", "draw", "luminanceRange" or "image"; the first four hold their
// record under "_0", "image" holds an empty object. None or several case
// members fail the mask (and so its layer) with "Invalid number of keys
// found, expected one.".
// The shape records of a saved mask (defined outside the stack so that they
// are complete where the stack's members use them).
struct SavedMaskRadial {
    double centerX = 0;
    double centerY = 0;
    double radiusX = 0;
    double radiusY = 0;
    double innerRadius = 0;
    double feathering = 0;
    bool isInverted = false;
    static constexpr auto jsonKeys() {
        return std::tuple{json::key("centerX", &SavedMaskRadial::centerX),
                          json::key("centerY", &SavedMaskRadial::centerY),
                          json::key("radiusX", &SavedMaskRadial::radiusX),
                          json::key("radiusY", &SavedMaskRadial::radiusY),
                          json::key("innerRadius", &SavedMaskRadial::innerRadius),
                          json::key("feathering", &SavedMaskRadial::feathering),
                          json::key("isInverted", &SavedMaskRadial::isInverted)};
    }
    bool operator==(const SavedMaskRadial&) const = default;
};
struct SavedMaskLinear {
    double centerX = 0;
    double centerY = 0;
    double endX = 0;
    double endY = 0;
    bool isInverted = false;
    static constexpr auto jsonKeys() {
        return std::tuple{
            json::key("centerX", &SavedMaskLinear::centerX), json::key("centerY", &SavedMaskLinear::centerY),
            json::key("endX", &SavedMaskLinear::endX), json::key("endY", &SavedMaskLinear::endY),
            json::key("isInverted", &SavedMaskLinear::isInverted)};
    }
    bool operator==(const SavedMaskLinear&) const = default;
};
struct SavedMaskDraw {
    std::string id;
    double lastPosX = 0;
    double lastPosY = 0;
    static constexpr auto jsonKeys() {
        return std::tuple{json::key("id", &SavedMaskDraw::id),
                          json::key("lastPosX", &SavedMaskDraw::lastPosX),
                          json::key("lastPosY", &SavedMaskDraw::lastPosY)};
    }
    bool operator==(const SavedMaskDraw&) const = default;
};
struct SavedMaskLuminanceRange {
    double low = 0;
    double high = 0;
    double feather = 0;
    bool isInverted = false;
    std::optional<bool> lumEnabled;
    std::optional<double> featherHigh;
    std::optional<bool> hueEnabled;
    std::optional<double> hueCenter;
    std::optional<double> hueWidth;
    std::optional<double> hueSoft;
    std::optional<bool> satEnabled;
    std::optional<double> satLow;
    std::optional<double> satHigh;
    std::optional<double> satSoftLow;
    std::optional<double> satSoftHigh;
    std::optional<double> cleanBlack;
    std::optional<double> cleanWhite;
    std::optional<double> blur;
    std::optional<double> preFilter;
    std::optional<double> blackClip;
    std::optional<double> whiteClip;
    std::optional<double> inOutRatio;
    static constexpr auto jsonKeys() {
        using L = SavedMaskLuminanceRange;
        return std::tuple{json::key("low", &L::low),
                          json::key("high", &L::high),
                          json::key("feather", &L::feather),
                          json::key("isInverted", &L::isInverted),
                          json::key("lumEnabled", &L::lumEnabled),
                          json::key("featherHigh", &L::featherHigh),
                          json::key("hueEnabled", &L::hueEnabled),
                          json::key("hueCenter", &L::hueCenter),
                          json::key("hueWidth", &L::hueWidth),
                          json::key("hueSoft", &L::hueSoft),
                          json::key("satEnabled", &L::satEnabled),
                          json::key("satLow", &L::satLow),
                          json::key("satHigh", &L::satHigh),
                          json::key("satSoftLow", &L::satSoftLow),
                          json::key("satSoftHigh", &L::satSoftHigh),
                          json::key("cleanBlack", &L::cleanBlack),
                          json::key("cleanWhite", &L::cleanWhite),
                          json::key("blur", &L::blur),
                          json::key("preFilter", &L::preFilter),
                          json::key("blackClip", &L::blackClip),
                          json::key("whiteClip", &L::whiteClip),
                          json::key("inOutRatio", &L::inOutRatio)};
    }
    bool operator==(const SavedMaskLuminanceRange&) const = default;
};
struct SavedMaskImage {
    bool operator==(const SavedMaskImage&) const = default;
};

struct SavedMaskLayersModel {
    // The shape records, by their names in the stack.
    using Radial = SavedMaskRadial;
    using Linear = SavedMaskLinear;
    using Draw = SavedMaskDraw;
    using LuminanceRange = SavedMaskLuminanceRange;
    using Image = SavedMaskImage;

    // The five cases in their declared order.
    using MaskTypeValue = std::variant<Radial, Linear, Draw, LuminanceRange, Image>;

    struct Mask {
        std::string id;
        std::string layerName;
        bool isInverted = false;
        std::string combinationMode = "add";
        std::string visibility = "linesOnly";
        MaskTypeValue type = Image{};
        bool operator==(const Mask&) const = default;
    };

    struct Layer {
        std::string id;
        std::optional<std::string> layerName;
        bool isEnabled = true;
        SavableFiltersModel filters;
        std::vector<Mask> masks;
        std::optional<DisabledFilterState> disabledState;
        // The saved edits compare by their JSON form (they have no == of their own).
        bool operator==(const Layer& other) const;
    };

    std::vector<Layer> layers;

    // The draw ids of the stack, layer by layer and mask by mask: the names
    // (with ".png") under which the painted mask images are stored.
    std::vector<std::string> drawMasks() const;

    bool operator==(const SavedMaskLayersModel&) const = default;
};

namespace json {

template <>
struct Coding<SavedMaskLayersModel::MaskTypeValue> {
    static Json encode(const SavedMaskLayersModel::MaskTypeValue& value);
    static Expected<SavedMaskLayersModel::MaskTypeValue> decode(const Json& value);
};

template <>
struct Coding<SavedMaskLayersModel::Mask> {
    static Json encode(const SavedMaskLayersModel::Mask& value);
    static Expected<SavedMaskLayersModel::Mask> decode(const Json& value);
};

template <>
struct Coding<SavedMaskLayersModel::Layer> {
    static Json encode(const SavedMaskLayersModel::Layer& value);
    static Expected<SavedMaskLayersModel::Layer> decode(const Json& value);
};

template <>
struct Coding<SavedMaskLayersModel> {
    static Json encode(const SavedMaskLayersModel& value);
    static Expected<SavedMaskLayersModel> decode(const Json& value);
};

} // namespace json
} // namespace velisto
