#include "CoreFolder/Editor/VectorUnits.h"

#include <cstdlib>

namespace velisto::vectorUnits {

namespace {

bool plainOnly() {
    static const bool plain = std::getenv("VELISTO_PLAIN_VECTORS") != nullptr;
    return plain;
}

} // namespace

bool avx2() {
    static const bool has = !plainOnly() && __builtin_cpu_supports("avx2");
    return has;
}

bool avx512() {
    static const bool has =
        !plainOnly() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}

} // namespace velisto::vectorUnits
