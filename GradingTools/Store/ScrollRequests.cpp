#include "GradingTools/Store/ScrollRequests.h"

namespace velisto {

PassthroughSubject<std::string>& scrollToGroupSubject() {
    static PassthroughSubject<std::string> subject;
    return subject;
}

PassthroughSubject<std::string>& scrollToFilterTypeSubject() {
    static PassthroughSubject<std::string> subject;
    return subject;
}

PassthroughSubject<std::string>& scrollToFilterSubject() {
    static PassthroughSubject<std::string> subject;
    return subject;
}

} // namespace velisto
