#include "TuCommon/TextLengthLimit.h"

#include "TuCommon/MainDispatcher.h"
#include "TuCommon/StringUtils.h"

namespace velisto {

void limitTextLength(const std::string& text, std::size_t maxLength, std::function<void(std::string)> write) {
    if (characterCount(text) <= maxLength)
        return;
    mainDispatcher().post(
        [cut = prefixCharacters(text, maxLength), write = std::move(write)] { write(cut); });
}

} // namespace velisto
