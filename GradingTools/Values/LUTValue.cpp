/*
 * Derives a LUT reference's file name and equality from its stored fields alone, without touching
 * the disk.
 */
#include "GradingTools/Values/LUTValue.h"

namespace velisto {

std::string LUTValue::fileName() const {
    return path.stem().string() + "." + std::string(fileExtension(resourceType));
}

bool LUTValue::operator==(const LUTValue& other) const {
    return resourceType == other.resourceType && path.lexically_normal() == other.path.lexically_normal();
}

} // namespace velisto
