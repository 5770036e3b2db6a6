#pragma once

// The Qt side of the benchmarks that drive the editor's objects: an
// application for their event loop, a wait on it, and an editor open on one
// medium with the bench cube in its LUT store.

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Platform/UI/QtMainDispatcher.h"

#include <QGuiApplication>
#include <QSizeF>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace velisto::bench {

// The editor's preview area on a phone: 720 x 540 points at 3 pixels a
// point, so a photo renders at 2160 x 1620.
constexpr QSizeF kPreviewViewPoints{720, 540};
constexpr double kPreviewPixelRatio = 3;

// The store's exposure slider set to `value`, as a drag of it would.
void setExposure(EditorFilters& store, double value);

// A QGuiApplication (offscreen unless QT_QPA_PLATFORM says otherwise) when
// the process has none yet; null when one exists.
std::unique_ptr<QGuiApplication> ensureApplication();

// Runs the event loop until `done` holds or `timeout` passes; returns `done()`.
bool runUntil(const std::function<bool()>& done,
              std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The editor's media view model over one photo or video, as the editor
// wires it, its dispatcher on the application's event loop and its LUT store
// reading every LUT as the bench cube (loaded under cubeFile()). ok() once
// the medium is ready and the cube loaded; failures are printed.
class BenchEditor {
public:
    using MediaType = VideoControllerViewModel::Medium::MediaType;

    BenchEditor(const std::filesystem::path& file, MediaType type);
    BenchEditor(const BenchEditor&) = delete;
    BenchEditor& operator=(const BenchEditor&) = delete;
    // Lets the editor's posted work end before it goes.
    ~BenchEditor();

    bool ok() const { return m_ok; }
    const std::shared_ptr<VideoControllerViewModel>& editor() const { return m_editor; }
    MainDispatcher& dispatcher() { return m_dispatcher; }

private:
    QtMainDispatcher m_dispatcher;
    std::shared_ptr<VideoControllerViewModel> m_editor;
    bool m_ok = false;
};

} // namespace velisto::bench
