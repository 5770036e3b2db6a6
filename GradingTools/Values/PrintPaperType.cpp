/*
 * Reads and writes the print paper through the shared enum coder, adding no checks of its own.
 */
#include "GradingTools/Values/PrintPaperType.h"

#include "GradingTools/Values/EnumCoding.h"

namespace velisto {

Json toJson(PrintPaperType paper) {
    return json::encode(paper);
}

template <>
Expected<PrintPaperType> fromJson<PrintPaperType>(const Json& value) {
    return json::decode<PrintPaperType>(value);
}

} // namespace velisto
