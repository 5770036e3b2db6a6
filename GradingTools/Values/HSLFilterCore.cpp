#include "GradingTools/Values/HSLFilterCore.h"

namespace velisto {

const std::vector<CIVectorCodableWrapper>& defaultHSLBands() {
    static const std::vector<CIVectorCodableWrapper> bands(8, CIVectorCodableWrapper{{0, 1, 1}});
    return bands;
}

} // namespace velisto
