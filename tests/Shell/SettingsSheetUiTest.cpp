// The settings sheet's switches when the settings file cannot take a change:
// the sheet says so and the switch shows the value that was kept.
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Luts/Views/ThumbnailPickerModel.h"
#include "Services/Media/PreviewImage.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Services/Telemetry/Views/TelemetryObject.h"
#include "Shell/ServiceContainer.h"
#include "Shell/SettingsViewModel.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/FileUtils.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <cstring>

namespace velisto {
namespace {

class SettingsSheetUi : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
    }
    void TearDown() override {
        test::QmlHarness::TearDown();
        failNextAtomicWrites(0, 0);
        setMainDispatcher(nullptr);
        ASSERT_TRUE(DefaultsStore::standard().removeAll());
    }
};

TEST_F(SettingsSheetUi, ASwitchThatCannotBeSavedSaysSoAndShowsTheKeptValue) {
    const struct {
        const char* toggle;
        UserDefault<bool>& setting;
    } rows[] = {
        {"settingsCompactUIToggle", AppSettings::useCompactUI()},
        {"settingsNewDashboardToggle", AppSettings::useNewDashboard()},
    };
    auto recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService service({recorder}, {recorder}, {recorder});
    TelemetryObject telemetry(service,
                              std::make_shared<AppAnalyticsProvider>(test::makeTempDir("telemetry")));
    int routeChanges = 0;
    SettingsViewModel settings(SettingsViewModel::Dependencies{
        .logEvent = [&](std::string_view name) { service.logEvent(name); },
        .postRouteChanged = [&] { ++routeChanges; },
    });
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.Shell\n"
                     "SettingsView { required property var s\n required property var t\n"
                     " width: 390; height: 844; viewModel: s; telemetry: t }",
                     {{"s", QVariant::fromValue(&settings)}, {"t", QVariant::fromValue(&telemetry)}}));
    const std::string file = DefaultsStore::standard().filePath().string();

    for (const auto& row : rows) {
        SCOPED_TRACE(row.toggle);
        ASSERT_TRUE(row.setting.setValue(false));
        emit settings.settingsChanged();
        QQuickItem* toggle = findItem(row.toggle);
        ASSERT_TRUE(waitForProperty(toggle, "checked", false));
        const auto loggedBefore = recorder->eventNames().size();
        const int routesBefore = routeChanges;

        failNextAtomicWrites(ENOSPC);
        click(toggle);
        ASSERT_TRUE(waitForProperty(findObject("errorAlert"), "opened", true));
        EXPECT_EQ(settings.errorAlert()->title().toStdString(), "Setting not saved");
        const std::string message =
            findObject("errorAlertMessage")->property("text").toString().toStdString();
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << message;
        EXPECT_FALSE(row.setting.value()) << "the store kept what its file holds";
        EXPECT_TRUE(waitForProperty(toggle, "checked", false)) << "the switch shows the kept value";
        EXPECT_EQ(recorder->eventNames().size(), loggedBefore) << "nothing changed, nothing logged";
        EXPECT_EQ(routeChanges, routesBefore);
        waitForFrame();
        screenshot(std::string("settings-not-saved-") + row.toggle);

        // Once the file takes changes again, the same switch saves.
        click("errorAlertButton");
        ASSERT_TRUE(waitForProperty(findObject("errorAlert"), "visible", false));
        click(toggle);
        EXPECT_TRUE(row.setting.value());
        EXPECT_TRUE(waitForProperty(toggle, "checked", true));
        EXPECT_FALSE(settings.errorAlert()->presented());
    }
}

// The preview-image row: a choice the settings cannot keep goes to the app's
// alert, and the row goes on showing the photo that stays chosen.
TEST_F(SettingsSheetUi, APreviewChoiceThatCannotBeSavedSaysSo) {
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
    std::vector<Error> said;
    const Subscription alerts =
        VelistoStore::shared().onError.subscribe([&](const Error& e) { said.push_back(e); });
    ASSERT_TRUE(
        load("import QtQuick\nimport Velisto.Shell\n"
             "SettingsView { required property var s\n required property var t\n required property var p\n"
             " width: 390; height: 844; viewModel: s; telemetry: t; thumbnailPicker: p }",
             {{"s", QVariant::fromValue(&settings)},
              {"t", QVariant::fromValue(&telemetry)},
              {"p", QVariant::fromValue(&picker)}}));
    ASSERT_TRUE(waitFor([&] { return findItem("thumbnailDemoTile", false) != nullptr; }));
    ASSERT_TRUE(picker.userSelected());

    failNextAtomicWrites(ENOSPC);
    click("thumbnailDemoTile");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().description, "Setting not saved");
    EXPECT_NE(said.front().recoverySuggestion.find(DefaultsStore::standard().filePath().string()),
              std::string::npos);
    EXPECT_TRUE(picker.userSelected()) << "the row shows the kept choice";
    EXPECT_EQ(storedDashboardImageMode(), DashboardImageMode::UserUploaded);

    click("thumbnailDemoTile");
    EXPECT_FALSE(picker.userSelected());
    EXPECT_EQ(storedDashboardImageMode(), DashboardImageMode::DefaultDemo);
    EXPECT_EQ(said.size(), 1u);
    ASSERT_TRUE(removeUploadedPreviewImage());
}

} // namespace
} // namespace velisto
