#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "Views/CompactEditor/Editor/EditorSettings.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velisto {
namespace {

class CompactEditorUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        DefaultsStore::standard().removeAll();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
        DefaultsStore::standard().removeAll();
    }
    bool loadMenu(EditorSettingsObject& face, TipsStore& tips, bool video) {
        return load(R"(
import QtQuick
import Velisto.CompactEditor
Rectangle {
    id: host
    required property var face
    required property var tipsStore
    required property bool video
    color: "#202428"
    EditorOptionsMenu {
        objectName: "options"
        x: parent.width - width - 16; y: 16
        settings: host.face
        tips: host.tipsStore
        showsPlaybackOptions: host.video
    }
}
)",
                    {{"face", QVariant::fromValue(&face)},
                     {"tipsStore", QVariant::fromValue(&tips)},
                     {"video", video}});
    }

    NotificationCenter center;
    std::filesystem::path tipsFile = std::filesystem::path(std::getenv("VELISTO_HOME")) / "editor-tips.json";
};

// A video's menu has the playback toggle; a toggle writes the shared setting.
TEST_F(CompactEditorUi, TheOptionsMenuTogglesThePreferences) {
    TipsStore tips(tipsFile);
    EditorSettings settings(center);
    EditorSettingsObject face(settings);
    ASSERT_TRUE(loadMenu(face, tips, true));
    click(findItem("editorOptionsButton"));
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* item = findItem("optionSmoothPlayback", false);
        return item && item->isVisible() && item->height() > 0;
    }));
    waitForStill();
    screenshot("editor-options-menu-video");

    click(findItem("optionLegacyHighlightsShadows"));
    ASSERT_TRUE(waitFor([&] { return face.useLegacyHighlightsShadows(); }));
    EXPECT_TRUE(AppSettings::useLegacyHighlightsShadows().value());
}

// A photo's menu has no playback toggle; an eligible user sees the tip.
TEST_F(CompactEditorUi, APhotosMenuHasNoPlaybackToggleAndShowsTheTip) {
    AppSettings::hlPortTipEligible().setValue(true);
    TipsStore tips(tipsFile);
    EditorSettings settings(center);
    EditorSettingsObject face(settings);
    ASSERT_TRUE(loadMenu(face, tips, false));
    ASSERT_TRUE(waitFor([&] { return tips.displayCount(TipId::highlightsShadowsChange) >= 1; }));
    waitForStill();
    screenshot("editor-options-tip");
    click(findItem("editorOptionsButton"));
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* item = findItem("optionLegacyHighlightsShadows", false);
        return item && item->isVisible();
    }));
    QQuickItem* smooth = findItem("optionSmoothPlayback", false);
    EXPECT_TRUE(!smooth || !smooth->isVisible());
    waitForStill();
    screenshot("editor-options-menu-photo");
}

} // namespace
} // namespace velisto
