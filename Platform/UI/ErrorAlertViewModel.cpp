#include "Platform/UI/ErrorAlertViewModel.h"

#include "TuCommon/Subject.h"

namespace velisto {

ErrorAlertViewModel::ErrorAlertViewModel(ErrorAlertModel& model, QObject* parent)
    : QObject(parent), m_model(&model) {
    observe();
}

ErrorAlertViewModel::ErrorAlertViewModel(QObject* parent)
    : QObject(parent), m_ownModel(std::make_unique<ErrorAlertModel>()), m_model(m_ownModel.get()) {
    observe();
}

void ErrorAlertViewModel::observe() {
    // The subject repeats unchanged values; QML hears only real changes.
    m_subscription = m_model->error.subscribe(removingDuplicates<std::optional<Error>>(
        [this](const std::optional<Error>&) { emit errorChanged(); }));
}

} // namespace velisto
