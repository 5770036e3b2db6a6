#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ShareService.h"
#include "Platform/UI/ToastCenter.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QQuickItem>

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

constexpr const char* kScreen = R"(
import QtQuick
import Velisto.UI
AppWindow {
    id: screen
    visible: true
    required property ShareService service
    ShareSheet { objectName: "share"; service: screen.service; presented: true }
}
)";

class ShareSheetUi : public test::QmlHarness {
protected:
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    ShareService service;
};

// The sheet comes up with its choices on the screen, and a saved copy says
// where it went.
// A file shared with an icon shows it above its title, and the sheet still
// holds its choices on the screen.
TEST_F(ShareSheetUi, AnIconGivenWithTheFileShowsAboveItsTitle) {
    const auto dir = test::makeTempDir("Exports");
    std::ofstream(dir / "look.cube") << "LUT_3D_SIZE 2\n";
    QImage icon(40, 40, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    ASSERT_TRUE(icon.save(QString::fromStdString((dir / "icon.png").string())));
    service.share(QUrl::fromLocalFile(QString::fromStdString((dir / "look.cube").string())),
                  "Look. LUT Export from Velisto.",
                  QUrl::fromLocalFile(QString::fromStdString((dir / "icon.png").string())));
    ASSERT_TRUE(load(kScreen, {{"toastCenter", QVariant::fromValue(&toasts)},
                               {"deviceTraits", QVariant::fromValue(&traits)},
                               {"service", QVariant::fromValue(&service)}}));
    ASSERT_TRUE(waitFor([&] { return findObject("share")->property("opened").toBool(); }));
    EXPECT_TRUE(findItem("shareIcon")->isVisible());
    EXPECT_EQ(findItem("shareIcon")->property("status").toInt(), 1) << "Image.Ready";
    QQuickItem* showInFolder = findItem("shareShowInFolder");
    ASSERT_TRUE(waitFor([&] {
        return showInFolder->isVisible() && showInFolder->mapToScene({0, showInFolder->height()}).y() <=
                                                root()->property("height").toReal();
    })) << "the choices are on the screen";
    screenshot("share-sheet-with-icon");
}

TEST_F(ShareSheetUi, ShowsItsChoicesAndASavedCopySaysWhereItWent) {
    const auto dir = test::makeTempDir("Exports");
    std::ofstream(dir / "look.cube") << "LUT_3D_SIZE 2\n";
    service.share(QUrl::fromLocalFile(QString::fromStdString((dir / "look.cube").string())),
                  "Look. LUT Export from Velisto.");
    ASSERT_TRUE(load(kScreen, {{"toastCenter", QVariant::fromValue(&toasts)},
                               {"deviceTraits", QVariant::fromValue(&traits)},
                               {"service", QVariant::fromValue(&service)}}));
    ASSERT_TRUE(waitFor([&] { return findObject("share")->property("opened").toBool(); }));
    QQuickItem* saveCopy = findItem("shareSaveCopy");
    ASSERT_TRUE(waitFor([&] {
        const QPointF top = saveCopy->mapToScene({0, 0});
        return saveCopy->isVisible() && saveCopy->height() > 0 &&
               top.y() + saveCopy->height() <= root()->property("height").toReal();
    })) << "the choices are on the screen";
    EXPECT_TRUE(findItem("shareTitle")->isVisible());
    EXPECT_EQ(findItem("shareTitle")->property("text").toString(), "Look. LUT Export from Velisto.");
    EXPECT_EQ(findItem("shareFileName")->property("text").toString(), "look.cube");
    EXPECT_FALSE(findItem("shareIcon")->isVisible()) << "no icon given, none shown";
    screenshot("share-sheet-titled");

    // A file shared without a title shows its name alone.
    service.setFileUrl(QUrl::fromLocalFile(QString::fromStdString((dir / "look.cube").string())));
    EXPECT_FALSE(findItem("shareTitle")->isVisible());

    const auto target = test::makeTempDir("Chosen") / "copy.cube";
    ASSERT_TRUE(service.saveCopy(QUrl::fromLocalFile(QString::fromStdString(target.string()))));
    ASSERT_TRUE(toasts.showing());
    EXPECT_EQ(toasts.text(), "Saved to " + QString::fromStdString(target.parent_path().filename().string()));
    ASSERT_TRUE(waitFor([&] { return findItem("toast")->property("opacity").toReal() == 1.0; }));
    screenshot("share-sheet-saved-copy");
}

} // namespace
} // namespace velisto
