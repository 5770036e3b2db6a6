/*
 * Turns an optional Error into the title and message of an alert, with a general title for an
 * error that has no description.
 */
#include "TuCommon/ErrorAlert.h"

#include "TuCommon/Localization.h"

namespace velisto {

std::optional<LocalizedAlertError> LocalizedAlertError::make(const std::optional<Error>& error) {
    if (!error)
        return std::nullopt;
    return LocalizedAlertError{*error};
}

std::string LocalizedAlertError::description() const {
    if (!underlyingError.description.empty())
        return underlyingError.description;
    return localized("An unexpected error occurred.");
}

std::optional<std::string> LocalizedAlertError::recoverySuggestion() const {
    if (underlyingError.recoverySuggestion.empty())
        return std::nullopt;
    return underlyingError.recoverySuggestion;
}

// Takes one copy of the current error, so the presence check and the text belong to the same one;
// empty when no error is set.
std::string ErrorAlertModel::title() const {
    const auto shown = alert();
    return shown ? shown->description() : std::string();
}

std::string ErrorAlertModel::message() const {
    const auto shown = alert();
    return shown ? shown->recoverySuggestion().value_or("") : std::string();
}

} // namespace velisto
