#include "Platform/UI/DeviceTraits.h"

#include <cstdlib>

namespace velisto {

DeviceTraits::DeviceTraits(Idiom idiom, bool reduceMotion, QObject* parent)
    : QObject(parent), m_idiom(idiom), m_reduceMotion(reduceMotion) {}

DeviceTraits* DeviceTraits::fromEnvironment(const Environment& environment, QObject* parent) {
    const auto idiom = environment("VELISTO_DEVICE_IDIOM");
    const auto reduceMotion = environment("VELISTO_REDUCE_MOTION");
    return new DeviceTraits(idiom == "pad" ? Idiom::Pad : Idiom::Phone, reduceMotion == "1", parent);
}

DeviceTraits::Environment DeviceTraits::processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

} // namespace velisto
