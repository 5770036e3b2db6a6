#pragma once

#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/PresentationStack.h"
#include "TuCommon/MainDispatcher.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velisto {

// Where the auto edit runs show what they end with: an alert when a run
// cannot start or fails, and the share stand-in with the files a run made.
// The runs work from the editor's model, not from a screen, and start right
// after their sheet closes, so a presenter is looked for and waited for.
//
// - The presenter is the top-most presentation of the app's window
//   (PresentationStack::topMost()); none without a shown window, and none
//   while that presentation is closing (its `presented` flag already false,
//   or its popup no longer fully open).
// - Waiting looks every kRetryInterval on the dispatcher's clock: at most
//   kRetries + 1 lookups over about 2 s, then it gives up.
// - A run error shows in the app's ErrorAlert (the title as its title, the
//   message under it, one "OK"). Without a presenter it is dropped with a
//   log line.
// - Files go to the share stand-in as copies in a folder of their own under
//   the app's temporary folder; once the copies exist the run's own files
//   are deleted (inside the app's folders only). The sheet names the first
//   copy and shows the folder with all of them. On a pad it stands centred
//   over the window instead of rising from the bottom. Without a presenter,
//   or when the copies fail, the run's files stay and a log line says
//   where. An empty list does nothing.
//
// Main thread only. `done` runs on the main thread once the alert or sheet
// is shown or given up, also when the presenter was destroyed meanwhile.
class AutoEditPresenter {
public:
    static constexpr std::chrono::milliseconds kRetryInterval{100};
    static constexpr int kRetries = 20;

    struct Dependencies {
        // The app window's stack; without one nothing is ever presented.
        QPointer<PresentationStack> stack;
        // Default: topMost() of `stack`. Tests count the lookups.
        std::function<QObject*()> topMost;
        // None: a phone.
        QPointer<const DeviceTraits> deviceTraits;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
    };

    explicit AutoEditPresenter(Dependencies dependencies);
    AutoEditPresenter(const AutoEditPresenter&) = delete;
    AutoEditPresenter& operator=(const AutoEditPresenter&) = delete;

    // The presentation to show over now, or nullptr.
    QObject* currentPresenter() const;
    void waitForPresenter(std::function<void(QObject*)> done);

    void presentRunError(std::string title, std::string message, std::function<void()> done = {});
    // `runName` begins the log lines ("Phased render", "Staggered export").
    void presentShareSheet(std::vector<std::filesystem::path> urls, std::string runName,
                           std::function<void()> done = {});

private:
    void waitForPresenter(int sleepsLeft, std::function<void(QObject*)> done);
    QObject* present(const QUrl& component, const QVariantMap& properties);

    Dependencies m_dependencies;
    MainDispatcher& m_dispatcher;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace velisto
