// The settings sheet's preview-image row: the preview-photo picker with its
// remove button, as the window's router hosts it.
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Luts/Views/ThumbnailPickerModel.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "support/RecordingTelemetryProvider.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Services/Telemetry/Views/TelemetryObject.h"
#include "Shell/ServiceContainer.h"
#include "Shell/SettingsViewModel.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace velisto {
namespace {

class SettingsPreviewRow : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
    }
    void TearDown() override {
        test::QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
};

TEST_F(SettingsPreviewRow, ShowsThePickerWithTheRemoveButton) {
    auto recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService service({recorder}, {recorder}, {recorder});
    TelemetryObject telemetry(service,
                              std::make_shared<AppAnalyticsProvider>(test::makeTempDir("telemetry")));
    ServiceContainer services;
    SettingsViewModel settings(SettingsViewModel::Dependencies{.services = &services});
    ThumbnailPickerModel picker({.store = &VelistoStore::shared(),
                                 .imageCache = services.imageCache(),
                                 .library = &PhotoLibrary::shared()});
    auto photo = PixelBuffer::make(PixelFormat::RGBA8, 300, 200);
    ASSERT_TRUE(picker.saveImage(std::make_shared<const PixelBuffer>(std::move(*photo))));

    ASSERT_TRUE(
        load("import QtQuick\nimport Velisto.Shell\n"
             "SettingsView { required property var s\n required property var t\n required property var p\n"
             " width: 390; height: 844; viewModel: s; telemetry: t; thumbnailPicker: p }",
             {{"s", QVariant::fromValue(&settings)},
              {"t", QVariant::fromValue(&telemetry)},
              {"p", QVariant::fromValue(&picker)}}));
    ASSERT_TRUE(waitFor([&] { return findItem("thumbnailPicker", false) != nullptr; }));
    EXPECT_FALSE(findItem("settingsPreviewImagePlaceholder")->isVisible());
    ASSERT_TRUE(waitFor([&] { return findItem("thumbnailRemoveButton")->isVisible(); }));
    screenshot("settings-preview-row");
    click(findItem("thumbnailRemoveButton"));
    EXPECT_TRUE(waitFor([&] { return !picker.hasUploadedImage(); }));
}

} // namespace
} // namespace velisto
