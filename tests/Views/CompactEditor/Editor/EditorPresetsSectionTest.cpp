/*
 * Drives the presets section of the compact editor through its model and its QML view, over a
 * loader, a store and an editor built for each test. The fixture saves two user presets, reloads
 * the store, and opens one PNG photo that the editor must report as ready and edited. Tests then
 * call makeSection, which joins a presets view model to that editor, and show the section either
 * by calling appeared or by loading the host scene. Results are read back from the size of the
 * undo history, the strip's selection and a count of source image changes.
 */
#include "Views/CompactEditor/Editor/EditorPresetsSection.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Masks/MaskLayersRender.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/DefaultsStore.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace velisto {
namespace {

using Medium = VideoControllerViewModel::Medium;

// Red rises from left to right, green rises from top to bottom and blue falls from left to right.
// The products are taken before the division, because x / width alone would be 0 in integers. For
// 240 by 160 the last column has red 255 * 239 / 240 = 253 and blue 200 - 149 = 51, and the last
// row has green 120 + 99 = 219, so every value fits a byte.
PixelBuffer gradient(int width, int height) {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height).value();
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = static_cast<std::uint8_t>(255 * x / width);
            row[4 * x + 1] = static_cast<std::uint8_t>(120 + 100 * y / height);
            row[4 * x + 2] = static_cast<std::uint8_t>(200 - 150 * x / width);
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

SavedPresetsValue userPreset(const std::string& id, const std::string& name, double saturation) {
    SavedPresetsValue preset;
    preset.id = id;
    preset.name = name;
    preset.isUser = true;
    preset.filters.saturation.value = saturation;
    return preset;
}

// Both required properties must be in the map given to load, since QML does not create an object
// whose required properties are unset. The small flag lets one host show the section in either
// state.
constexpr const char* kHost = R"(
import QtQuick
import Velisto.CompactEditor
Rectangle {
    id: host
    required property var section
    required property bool small
    color: "#3a4550"
    EditorPresetsSection {
        objectName: "presetsSection"
        section: host.section
        isSmallState: host.small
        y: parent.height - height - 40
        width: parent.width
        height: 190
    }
}
)";

class EditorPresetsSectionUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        m_previousHome = std::getenv("VELISTO_HOME");
        home = test::makeTempDir("presets-section");
        setenv("VELISTO_HOME", home.c_str(), 1);
        // Installed before the store and the editor are created, so it is in place for whatever
        // they post during set-up.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        loader = std::make_unique<RemoteLutLoader>();
        store = std::make_unique<VelistoStore>(VelistoStore::Dependencies{
            .loader = *loader,
            .telemetry = telemetry,
            .defaults = defaults,
            .previews = nullptr,
            .defaultLutsBundle = std::nullopt,
            .applicationDirectory = "/app",
            .lutsStore = nullptr,
            .runInBackground = {},
        });
        // The presets are saved through the loader, not the store, so the reload that follows has
        // to end before a section is built on the store.
        for (const auto& preset : {userPreset("warm", "Warm", 1.4), userPreset("faded", "Faded", 0.5)})
            ASSERT_TRUE(loader->savePreset(preset, true, std::nullopt));
        bool loaded = false;
        store->reloadPresets([&](Expected<void>) { loaded = true; });
        ASSERT_TRUE(waitFor([&] { return loaded; }));

        PixelBuffer pixels = gradient(240, 160);
        const auto path = home / "gradient.png";
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        // The file has to be written before the buffer is moved into medium.photo below, as the
        // move leaves pixels without its contents.
        ASSERT_TRUE(writeImage(pixels, path, options));
        Medium medium;
        medium.id = "gradient";
        medium.url = path;
        medium.ext = "png";
        medium.mediaType = Medium::MediaType::photo;
        medium.photo = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(pixels)));
        editor = VideoControllerViewModel::create({medium}, 0);
        editor->selectInput(0, true);
        // Selecting the input finishes later. Without this wait a test could take its history
        // count or read the current medium too early.
        ASSERT_TRUE(waitFor([&] { return editor->ready() && editor->inputEdited(); }));
    }
    // The scene goes first, because its items point at the section's model, and runPosted lets
    // deferred deletions finish. The section goes before the presets, editor and store it was
    // built on, and the dispatcher is removed once nothing here can post to it.
    void TearDown() override {
        delete root();
        runPosted();
        section.reset();
        presets.reset();
        editor.reset();
        runPosted();
        store.reset();
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
        setenv("VELISTO_HOME", m_previousHome.c_str(), 1);
    }

    // A null context and photo give a presets model that still has to be prepared. A second call
    // replaces both models, but the earlier subscription stays in the bag and sourceUpdates keeps
    // its value, so a test that calls this twice has to zero the counter itself.
    void makeSection(std::shared_ptr<RenderContext> context, ImagePtr photo) {
        presets =
            PresetsViewModel::create(std::move(context), std::move(photo), PresetsViewModel::MediaType::photo,
                                     PresetsViewModel::Dependencies{.store = *store});
        subscriptions.add(presets->onChange([this](PresetsProperty property) {
            if (property == PresetsProperty::sourceImage)
                ++sourceUpdates;
        }));
        section = std::make_unique<EditorPresetsSectionModel>(editor, presets, *store, mainDispatcher());
    }
    // Changes the live filter value without adding an undo step, so a step seen afterwards comes
    // from the mask event.
    void setExposure(double value) {
        editor->renderController().filters()->modify(
            FilterProperty::exposure,
            [value](FilterSliderConfig& record) { record.value.get<SliderConfig>()->currentValue = value; });
    }
    std::size_t historySize() { return editor->renderController().filtersHistory().size(); }

    std::filesystem::path home;
    std::unique_ptr<RemoteLutLoader> loader;
    DefaultsStore defaults{std::filesystem::path()};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    // Takes copies of the recorder's pointer, so the recorder must be declared above it: members
    // are initialised in declaration order.
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    std::unique_ptr<VelistoStore> store;
    std::shared_ptr<VideoControllerViewModel> editor;
    std::shared_ptr<PresetsViewModel> presets;
    std::unique_ptr<EditorPresetsSectionModel> section;
    SubscriptionBag subscriptions;
    int sourceUpdates = 0;
    std::string m_previousHome;
};

// A model without a render context gets the current medium once, however
// often the section comes back; one that has a context is left as it is.
TEST_F(EditorPresetsSectionUi, TheModelIsPreparedOnce) {
    makeSection(nullptr, nullptr);
    section->appeared();
    section->disappeared();
    section->appeared();
    EXPECT_EQ(sourceUpdates, 1);
    EXPECT_EQ(presets->sourceImageUIImage(), editor->currentMedium().photo);
    EXPECT_EQ(presets->renderContext(), editor->renderContext());

    // This model starts with a context and a small picture of its own, so a replacement by the
    // editor's photo would show in both checks below.
    const ImagePtr own = Image::fromBuffer(std::make_shared<const PixelBuffer>(gradient(32, 32)));
    makeSection(editor->renderContext(), own);
    ASSERT_TRUE(presets->renderContext());
    sourceUpdates = 0;
    section->appeared();
    EXPECT_EQ(sourceUpdates, 0);
    EXPECT_EQ(presets->sourceImageUIImage(), own);
}

// Two events with one id make one undo step; off screen none is heard.
TEST_F(EditorPresetsSectionUi, MaskEventsRecordOneStepPerIdWhileShown) {
    makeSection(nullptr, nullptr);
    section->appeared();
    const std::size_t before = historySize();
    setExposure(0.5);
    MaskLayersRender::maskChangedSubject().send("mask-event-1");
    MaskLayersRender::maskChangedSubject().send("mask-event-1");
    EXPECT_EQ(historySize(), before + 1);

    // The id is new and the exposure has changed again, so the unchanged count can only be due to
    // the section being off screen.
    section->disappeared();
    setExposure(0.8);
    MaskLayersRender::maskChangedSubject().send("mask-event-2");
    EXPECT_EQ(historySize(), before + 1);
}

// Nothing is highlighted on a fresh edit; a tapped preset is applied (one
// step naming it) and then highlighted; the section in both states.
TEST_F(EditorPresetsSectionUi, TheAppliedPresetIsHighlighted) {
    makeSection(nullptr, nullptr);
    ASSERT_TRUE(load(kHost, {{"section", QVariant::fromValue(section.get())}, {"small", false}}));
    EXPECT_TRUE(section->shown());
    EXPECT_EQ(section->strip()->selectedID(), "");
    ASSERT_TRUE(waitFor([&] { return section->strip()->entries().size() >= 2; }));
    const std::size_t before = historySize();

    section->strip()->select("warm");
    // The highlight follows once the preset has been applied, so it is awaited before the history
    // is counted.
    ASSERT_TRUE(waitFor([&] { return section->strip()->selectedID() == "warm"; }));
    EXPECT_EQ(historySize(), before + 1);
    EXPECT_EQ(editor->renderController().lastSelectedPresetID(), std::optional<std::string>("warm"));
    waitForStill();
    screenshot("editor-presets-section");

    // Deleting the scene hides the section while its model lives on. The same model is then shown
    // in a second host, this time in the small state.
    delete root();
    runPosted();
    EXPECT_FALSE(section->shown());
    ASSERT_TRUE(load(kHost, {{"section", QVariant::fromValue(section.get())}, {"small", true}}));
    waitForStill();
    screenshot("editor-presets-section-small");
}

} // namespace
} // namespace velisto
