#include "GradingTools/Values/PrintPaperType.h"

#include <nlohmann/json.hpp>

namespace velisto {

nlohmann::json toJson(PrintPaperType paper) {
    return rawValue(paper);
}

template <>
Expected<PrintPaperType> fromJson<PrintPaperType>(const nlohmann::json& json) {
    if (!json.is_number_integer()) {
        return decodingError("print paper", "expected an integer, found " + json.dump());
    }
    const auto raw = json.get<std::int64_t>();
    if (raw < -1 || raw > 2) {
        return decodingError("print paper", "no paper has the raw value " + std::to_string(raw));
    }
    return *fromRawValue<PrintPaperType>(static_cast<int>(raw));
}

} // namespace velisto
