#pragma once

// The Qt side of the benchmarks that drive the editor's objects: an
// application for their event loop, and a wait on it.

#include <QGuiApplication>

#include <chrono>
#include <functional>
#include <memory>

namespace velisto::bench {

// A QGuiApplication (offscreen unless QT_QPA_PLATFORM says otherwise) when
// the process has none yet; null when one exists.
std::unique_ptr<QGuiApplication> ensureApplication();

// Runs the event loop until `done` holds or `timeout` passes; returns `done()`.
bool runUntil(const std::function<bool()>& done,
              std::chrono::milliseconds timeout = std::chrono::seconds(30));

} // namespace velisto::bench
