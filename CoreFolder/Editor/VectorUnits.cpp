#include "CoreFolder/Editor/VectorUnits.h"

#include <cstdlib>
#include <string_view>

namespace velisto::vectorUnits {

namespace {

// The widest units the environment allows (VectorUnits.h).
enum class Cap { Sse2, Avx2, Any };

Cap cap() {
    static const Cap widest = [] {
        if (std::getenv("VELISTO_PLAIN_VECTORS") != nullptr)
            return Cap::Sse2;
        const char* value = std::getenv("VELISTO_VECTOR_CAP");
        const std::string_view name = value ? value : "";
        if (name == "sse2")
            return Cap::Sse2;
        if (name == "avx2")
            return Cap::Avx2;
        return Cap::Any;
    }();
    return widest;
}

} // namespace

bool avx2() {
    static const bool has = cap() >= Cap::Avx2 && __builtin_cpu_supports("avx2");
    return has;
}

bool avx512() {
    static const bool has =
        cap() == Cap::Any && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}

} // namespace velisto::vectorUnits
