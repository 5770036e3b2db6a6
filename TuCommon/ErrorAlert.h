#pragma once

#include "TuCommon/Error.h"
#include "TuCommon/Subject.h"

#include <optional>
#include <string>

namespace velisto {

// The error an alert shows: its description is the title, its recovery
// suggestion the message. An error without a description gets a generic
// one, so every error can be shown and dismissed.
struct LocalizedAlertError {
    Error underlyingError;

    // Present whenever `error` is.
    static std::optional<LocalizedAlertError> make(const std::optional<Error>& error);

    std::string description() const;
    std::optional<std::string> recoverySuggestion() const;
    bool operator==(const LocalizedAlertError&) const = default;
};

// The state behind a screen's one error alert: the bound optional error.
// The alert is shown while an error is set; its one button (titled
// `buttonTitle`) calls dismiss(), which clears the error and so hides it.
// Main thread only.
class ErrorAlertModel {
public:
    explicit ErrorAlertModel(std::string buttonTitle = "OK") : m_buttonTitle(std::move(buttonTitle)) {}

    CurrentValueSubject<std::optional<Error>> error{std::nullopt};

    std::optional<LocalizedAlertError> alert() const { return LocalizedAlertError::make(error.value()); }
    bool isPresented() const { return alert().has_value(); }
    std::string title() const;
    // The recovery suggestion, or the empty text.
    std::string message() const;
    const std::string& buttonTitle() const { return m_buttonTitle; }
    void dismiss() { error.send(std::nullopt); }

private:
    std::string m_buttonTitle;
};

} // namespace velisto
