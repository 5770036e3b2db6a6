#include "Features/DebugViews/AutoEdit/Output/AutoEditPresenter.h"

#include "Features/VideoDetails/Export/ExportActions.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Platform/UI/ShareService.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace velisto {

namespace {

const QUrl kAlertComponent(QStringLiteral("qrc:/qt/qml/Velisto/UI/ErrorAlert.qml"));
const QUrl kShareComponent(QStringLiteral("qrc:/velisto/autoedit/AutoEditShareSheet.qml"));

std::string listed(const std::vector<std::filesystem::path>& urls) {
    std::string text;
    for (const auto& url : urls)
        text += (text.empty() ? "" : ", ") + url.string();
    return text;
}

// The window a presentation is shown in: an item's own, a popup's parent's.
QQuickWindow* windowOf(QObject* presentation) {
    auto* item = qobject_cast<QQuickItem*>(presentation);
    if (!item)
        item = qvariant_cast<QQuickItem*>(presentation->property("parent"));
    return item ? item->window() : nullptr;
}

bool isClosing(QObject* presentation) {
    const QVariant presented = presentation->property("presented");
    if (presented.isValid() && !presented.toBool())
        return true;
    // A popup reaches the stack once fully open; not open any more is leaving.
    const QVariant opened = presentation->property("opened");
    return opened.isValid() && !opened.toBool();
}

// The run's own files, now that the share stand-in has its copies.
void removeOutputs(const std::vector<std::filesystem::path>& urls) {
    const auto root = appRootDirectory();
    for (const auto& url : urls) {
        auto removed = root ? removeItemInside(url, *root) : Expected<void>(std::unexpected(root.error()));
        if (!removed)
            VELISTO_LOG_WARNING("A shared file could not be removed: ", url.string(), ": ",
                                removed.error().detail);
    }
}

} // namespace

AutoEditPresenter::AutoEditPresenter(Dependencies dependencies)
    : m_dependencies(std::move(dependencies)),
      m_dispatcher(m_dependencies.dispatcher ? *m_dependencies.dispatcher : mainDispatcher()) {
    if (!m_dependencies.topMost) {
        m_dependencies.topMost = [stack = m_dependencies.stack]() -> QObject* {
            return stack ? stack->topMost() : nullptr;
        };
    }
}

QObject* AutoEditPresenter::currentPresenter() const {
    QObject* top = m_dependencies.topMost();
    if (!top || isClosing(top))
        return nullptr;
    QQuickWindow* window = windowOf(top);
    return window && window->isVisible() ? top : nullptr;
}

void AutoEditPresenter::waitForPresenter(std::function<void(QObject*)> done) {
    waitForPresenter(kRetries, std::move(done));
}

void AutoEditPresenter::waitForPresenter(int sleepsLeft, std::function<void(QObject*)> done) {
    QObject* presenter = currentPresenter();
    if (presenter || sleepsLeft == 0) {
        done(presenter);
        return;
    }
    std::weak_ptr<int> alive = m_lifetime;
    m_dispatcher.postAfter(kRetryInterval, [this, alive, sleepsLeft, done = std::move(done)]() mutable {
        if (!alive.lock()) {
            done(nullptr);
            return;
        }
        waitForPresenter(sleepsLeft - 1, std::move(done));
    });
}

QObject* AutoEditPresenter::present(const QUrl& url, const QVariantMap& properties) {
    PresentationStack* stack = m_dependencies.stack;
    QQuickWindow* window = stack ? stack->window() : nullptr;
    QQmlEngine* engine = window ? qmlEngine(window) : nullptr;
    if (!engine && window)
        engine = qmlEngine(window->contentItem());
    if (!engine) {
        VELISTO_LOG_ERROR("Auto Edit: ", "no QML engine to present in");
        return nullptr;
    }
    QQmlComponent component(engine, url);
    QObject* popup = stack->present(&component, properties);
    if (!popup)
        VELISTO_LOG_ERROR("Auto Edit: ", "could not present ", url.toString().toStdString(), ": ",
                          component.errorString().toStdString());
    return popup;
}

void AutoEditPresenter::presentRunError(std::string title, std::string message, std::function<void()> done) {
    std::weak_ptr<int> alive = m_lifetime;
    waitForPresenter([this, alive, title = std::move(title), message = std::move(message),
                      done = std::move(done)](QObject* presenter) {
        if (alive.lock()) {
            if (!presenter) {
                // A run error that finds no window to show in is logged, not lost.
                VELISTO_LOG_ERROR("Auto Edit: ", "no presenter for the alert \"", title, "\": ", message);
            } else {
                Error error;
                error.domain = "AutoEdit";
                error.description = title;
                error.recoverySuggestion = message;
                // Lives beside the alert and goes with it.
                auto* model = new ErrorAlertViewModel(m_dependencies.stack);
                model->setError(error);
                if (QObject* popup = present(kAlertComponent, {{"model", QVariant::fromValue(model)}}))
                    QObject::connect(popup, &QObject::destroyed, model, &QObject::deleteLater);
                else
                    delete model;
            }
        }
        if (done)
            done();
    });
}

void AutoEditPresenter::presentShareSheet(std::vector<std::filesystem::path> urls, std::string runName,
                                          std::function<void()> done) {
    if (urls.empty()) {
        if (done)
            m_dispatcher.post(std::move(done));
        return;
    }
    std::weak_ptr<int> alive = m_lifetime;
    waitForPresenter([this, alive, urls = std::move(urls), runName = std::move(runName),
                      done = std::move(done)](QObject* presenter) {
        if (!alive.lock()) {
            VELISTO_LOG_ERROR(runName, ": the share sheet was not shown. The files stay at: ", listed(urls));
        } else if (!presenter) {
            VELISTO_LOG_ERROR(
                runName, ": no valid presenter found for share sheet. The files stay at: ", listed(urls));
        } else if (auto copies = makeShareCopies(urls); !copies || copies->empty()) {
            VELISTO_LOG_ERROR(runName, ": the files could not be prepared for sharing (",
                              copies ? "none copied" : copies.error().detail,
                              "). They stay at: ", listed(urls));
        } else {
            removeOutputs(urls);
            auto* service = new ShareService(m_dependencies.stack);
            service->setFileUrl(QUrl::fromLocalFile(QString::fromStdString(copies->front().string())));
            const bool centred = m_dependencies.deviceTraits && m_dependencies.deviceTraits->isPad();
            QObject* popup =
                present(kShareComponent, {{"service", QVariant::fromValue(service)}, {"centred", centred}});
            if (popup) {
                QObject::connect(popup, &QObject::destroyed, service, &QObject::deleteLater);
            } else {
                delete service;
                VELISTO_LOG_ERROR(
                    runName, ": the share sheet could not be shown. The files are at: ", listed(*copies));
            }
        }
        if (done)
            done();
    });
}

} // namespace velisto
