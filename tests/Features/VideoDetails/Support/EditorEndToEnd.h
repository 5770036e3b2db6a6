#pragma once

// The editor from import to exported file, with the app's own parts only:
// a medium imported the way the dashboard imports it, opened in the editor
// host page (compact or classic screen), a cube LUT imported into the
// library and applied at an intensity, and the checks of what an export
// wrote against the engine's render of the same edit.
#include "Features/Dashboard/Home/MainDashboardModel.h"
#include "Features/Dashboard/Home/PickerControllerModel.h"
#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Views/LutPicker/LutPicker.h"
#include "support/QmlHarness.h"

#include <QQuickItem>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velisto::test {

class EditorEndToEnd : public QmlHarness {
protected:
    // Imports, renders and encodes take their time on a loaded machine.
    static constexpr int kWait = 60000;
    // Frames of the generated clip (30 fps).
    static constexpr int kClipFrames = 8;

    void SetUp() override;
    void TearDown() override;

    // The dashboard's file import; the selection it hands to the editor.
    std::optional<VelistoStore::MediaSelection> importMedium(const std::filesystem::path& file);
    // Opens the host page over the selection with "useCompactUI" as given
    // and waits for the editor and for the item named `screenName`, then
    // for `ready` of that item (when given). The item, or null.
    QQuickItem* open(const VelistoStore::MediaSelection& selection, bool useCompactUI,
                     const QString& screenName, const std::function<bool(QQuickItem*)>& ready = {});
    // From the app's home screen: the dashboard over the app's store and
    // the importer, in a window whose close button leaves the editor first
    // as the app's does; the file imported through it, and the editor host
    // page the dashboard presents for it, as open() waits for it.
    QQuickItem* openFromDashboard(const std::filesystem::path& file, bool useCompactUI,
                                  const QString& screenName,
                                  const std::function<bool(QQuickItem*)>& ready = {});
    EditorHost& host() { return *m_host; }
    MainDashboardModel& dashboard() { return *m_dashboard; }
    VideoControllerViewModel& editor() { return *m_host->videoPlayer(); }

    // Imports the cube into the library, the way the dashboard does.
    void importLut(const std::filesystem::path& cube);
    // Imports the cube and applies it through a LUT picker bound to the
    // open edit's LUT record, at `intensity`.
    void applyLut(const std::filesystem::path& cube, double intensity);

    // The confirmation dialog that is open now, or null (several screens keep one).
    QObject* openQuestion();
    // The window's close button with an unsaved edit: the editor's own
    // keep-your-edits question; Cancel keeps the editor and the app, Save
    // saves, then the app quits, and the one saved project holds `lutName`.
    void expectCloseAsksThenSavesAndQuits(const std::string& lutName);

    // A short generated clip in the test's home; its path.
    std::filesystem::path writeClip();

    // The exported photo is warmer than the source (red up, blue down) and
    // within JPEG tolerance of the engine's grade of the source.
    void expectGradedPhoto(const std::filesystem::path& exported, const std::filesystem::path& source);
    // The exported clip is HEVC with the source's frame count and duration,
    // and its middle frame is warmer than the source's and within coding
    // tolerance of the engine's grade of it.
    void expectGradedClip(const std::filesystem::path& exported, const std::filesystem::path& source);

    NotificationCenter notifications;
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    std::unique_ptr<PhotoPickerDownloader> downloader;
    std::unique_ptr<PickerControllerModel> importer;
    std::unique_ptr<LutPicker> picker;

private:
    QQuickItem* waitForScreen(const QString& screenName, const std::function<bool(QQuickItem*)>& ready);

    std::vector<std::unique_ptr<EditorHost>> m_hosts;
    std::unique_ptr<LiveProjectsViewModel> m_projects;
    std::unique_ptr<MainDashboardModel> m_dashboard;
    // The editor shown: the last one open() made, or the dashboard's.
    EditorHost* m_host = nullptr;
};

} // namespace velisto::test
