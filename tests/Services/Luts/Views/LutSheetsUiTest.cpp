/*
 * Tests the sheet that exports a grade as a LUT file and the sheet that confirms a picture as a
 * LUT, first through their models and then as loaded QML. The export tests build their own store
 * on a loader that can be told to fail, then take each model through preview, export and library
 * reload, reading its state after each step. The image-LUT tests follow a typed name from the
 * field through the saved signal into the store and on to the file's place on disk. Work ends
 * asynchronously, so the tests poll for a state before they check values that depend on it.
 */
#include "Services/Luts/Views/ConfirmImageLutModel.h"
#include "Services/Luts/Views/ExportLutPreviewModel.h"
#include "Services/Luts/Views/LutBundleImages.h"

#include "GradingTools/Store/EditorFilters.h"
#include "Services/Luts/CubeFile.h"
#include "Services/Luts/CubeWriter.h"
#include "TuCommon/FileUtils.h"

#include "LutViewsTestSupport.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ToastCenter.h"

#include <QSignalSpy>

namespace velisto::test {
namespace {

// The library with switchable failures of storing and of loading.
class SwitchableLoader : public LutLoader {
public:
    // Keeps only a reference, so the wrapped loader has to outlive this object.
    explicit SwitchableLoader(RemoteLutLoader& inner) : m_inner(inner) {}
    bool failStore = false;
    bool failLoad = false;

    // The flag is read on each call, so a test can let a LUT be stored and make only the library
    // reload after it fail.
    Expected<std::vector<LUTValue>> loadLuts() override {
        if (failLoad)
            return makeError("Test", 1, "The library could not be read");
        return m_inner.loadLuts();
    }
    // The failure is decided before the inner loader is called, so a failed store leaves nothing
    // in the library folder.
    Expected<std::filesystem::path> store(std::string_view lut, std::string_view fileName,
                                          LUTType type) override {
        if (failStore)
            return makeError("Test", 2, "The LUT could not be stored");
        return m_inner.store(lut, fileName, type);
    }
    // From here on the calls go straight to the real loader; only storing and loading can be made
    // to fail.
    Expected<void> deleteLut(const std::filesystem::path& path) override { return m_inner.deleteLut(path); }
    Expected<void> renameLut(const std::string& path, const std::optional<std::string>& name) override {
        return m_inner.renameLut(path, name);
    }
    Expected<std::vector<LutInfo>> readLuts() override { return m_inner.readLuts(); }
    Expected<Favorites> readFavorites() override { return m_inner.readFavorites(); }
    Expected<void> writeFavorites(const Favorites& favorites) override {
        return m_inner.writeFavorites(favorites);
    }
    Expected<std::vector<SavedPresetsValue>> loadPresets() override { return m_inner.loadPresets(); }
    Expected<void> savePreset(const SavedPresetsValue& value, bool isNew,
                              const std::optional<DrawMaskAssets>& assets) override {
        return m_inner.savePreset(value, isNew, assets);
    }
    Expected<void> deletePreset(const std::string& id) override { return m_inner.deletePreset(id); }
    Expected<void> duplicatePreset(const SavedPresetsValue& preset) override {
        return m_inner.duplicatePreset(preset);
    }
    Expected<std::vector<LinkedLutSource>> loadLinkedSources() override {
        return m_inner.loadLinkedSources();
    }
    Expected<FolderSyncPreview> previewLinkedLutFolderSync(const std::string& id) override {
        return m_inner.previewLinkedLutFolderSync(id);
    }
    Expected<FolderSyncResult> linkLutFolder(const std::filesystem::path& url) override {
        return m_inner.linkLutFolder(url);
    }
    Expected<FolderSyncResult>
    syncLinkedLutFolder(const std::string& id, const std::optional<FolderSyncSelection>& selection) override {
        return m_inner.syncLinkedLutFolder(id, selection);
    }
    Expected<void> removeLinkedLutFolder(const std::string& id) override {
        return m_inner.removeLinkedLutFolder(id);
    }

private:
    RemoteLutLoader& m_inner;
};

class ExportLutSheetTest : public LutViewsTest {
protected:
    // The base has to run first: it creates the loader wrapped here, and the caches and loaded
    // LUTs handed to the store.
    void SetUp() override {
        LutViewsTest::SetUp();
        switchable = std::make_unique<SwitchableLoader>(*loader);
        // A second store beside the base class's `store`. Both work on the same library folder,
        // but a reload signal or a share has to be watched on `sheetStore`, since the export
        // models are given that one.
        sheetStore = std::make_unique<VelistoStore>(VelistoStore::Dependencies{
            .loader = *switchable,
            .telemetry = telemetry,
            .defaults = defaults,
            .previews = caches.previews.get(),
            .defaultLutsBundle = std::nullopt,
            .applicationDirectory = "/app",
            .lutsStore = lutsStore,
            .runInBackground = {},
        });
    }
    void TearDown() override {
        LutViewsTest::TearDown();
        // The models go before the store they were built on.
        models.clear();
        sheetStore.reset();
    }
    // Each model sits behind its own pointer, so a returned reference stays valid when a later
    // call makes the vector grow. The clock reads the fixture's `now` whenever it is called, so a
    // test can move time even for a model it has already made.
    ExportLutPreviewModel& makeModel() {
        models.push_back(std::make_unique<ExportLutPreviewModel>(
            samplePhoto(96, 64), filters,
            ExportLutPreviewModel::Dependencies{*sheetStore, telemetry, lutsStore,
                                                lutBundleImage("cube_icon"), [this] { return now; }}));
        return *models.back();
    }
    // The sheet, presented over a plain page, once its preview is ready.
    bool showSheet(ExportLutPreviewModel& model) {
        // Nothing here asks for the preview: the presented sheet has to start it itself. If the
        // QML does not load, the wait is skipped and the result is false.
        return load(R"(
import QtQuick
import Velisto.Luts
Rectangle {
    color: "#202024"
    required property ExportLutPreviewModel exportModel
    ExportLutPreview { presented: true; viewModel: exportModel }
})",
                    {{"exportModel", QVariant::fromValue(&model)}}) &&
               waitFor([&] { return model.canExport(); }, 20000);
    }
    // For tests without a view: asks for the preview by hand. True means that export became
    // possible, not that a picture was rendered; the video frame test relies on this difference.
    bool previewed(ExportLutPreviewModel& model) {
        model.loadPreview();
        return waitFor([&] { return model.canExport(); }, 20000);
    }
    // Waits for the end of the export, whatever it is: a failure that returns to Export also gives
    // true, so callers check `viewState` themselves. It needs `exportLUT` to enter Exporting
    // before it returns, or the wait would be over at once.
    bool exportDone(ExportLutPreviewModel& model) {
        model.exportLUT();
        return waitFor([&] { return model.viewState() != ExportLutPreviewModel::ViewState::Exporting; },
                       15000);
    }
    std::vector<std::filesystem::path> temporaryCubes() const {
        std::vector<std::filesystem::path> cubes;
        const auto folder = *appDirectory(AppDirectory::Temporary);
        // Iterating over a folder that does not exist would throw, so a folder not yet created
        // counts as holding no cubes.
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == ".cube")
                    cubes.push_back(entry.path());
        return cubes;
    }

    // Left untouched this is the neutral grade; a test that changes it does so before making its
    // model.
    EditorFilters filters;
    // A fixed time makes the export repeatable: the identity test builds the expected cube title
    // from this same value.
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    std::unique_ptr<SwitchableLoader> switchable;
    std::unique_ptr<VelistoStore> sheetStore;
    std::vector<std::unique_ptr<ExportLutPreviewModel>> models;
};

// With no adjustments the bake must give back each lattice colour unchanged, which makes the whole
// stored file predictable.
TEST_F(ExportLutSheetTest, ANeutralGradeStoresAnIdentityCube) {
    auto& model = makeModel();
    int reloads = 0;
    auto reloadSub = sheetStore->onReload.connect([&] { ++reloads; });
    ASSERT_TRUE(previewed(model));
    EXPECT_FALSE(model.renderedImage().isNull());
    model.setSelectedSize("cube64");
    ASSERT_TRUE(exportDone(model));

    // `exportDone` is also true after a failed export, so the state is checked on its own, with
    // the model's message as the explanation.
    ASSERT_EQ(model.viewState(), ExportLutPreviewModel::ViewState::Exported)
        << model.errorMessage().toStdString();
    ASSERT_TRUE(model.exportedURL());
    const auto text = readWholeFile(*model.exportedURL());
    ASSERT_TRUE(text);
    // The comparison covers the complete text: the title made from the fixed clock, the size 64
    // and all 64 * 64 * 64 = 262144 lattice entries.
    EXPECT_EQ(*text, *formatCubeText(identityLattice(64), 64, lutExportTitle(now)));
    EXPECT_TRUE(temporaryCubes().empty()) << "the written file is gone once stored";
    // The library reload may end after the sheet has turned to Exported, so its signal is waited
    // for before the loaded list is read.
    ASSERT_TRUE(waitFor([&] { return reloads == 1; }));
    EXPECT_EQ(sheetStore->loadedLUTs().value().size(), 1u);
    const auto events = recorder->events();
    // One event for the whole run: neither the preview nor the change of size may record anything.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "export_lut_start");
    EXPECT_EQ(std::get<std::string>(events[0].parameters->at("lutSize")), "cube64");

    // Share sends exactly the stored file.
    std::vector<std::filesystem::path> shared;
    auto shareSub =
        sheetStore->shareURL.subscribe([&](const std::filesystem::path& url) { shared.push_back(url); });
    model.share();
    EXPECT_EQ(shared, (std::vector<std::filesystem::path>{*model.exportedURL()}));
}

// `now` stays the same for both exports, so the clock does not set their names apart and the
// library has to number the second file.
TEST_F(ExportLutSheetTest, ATakenBaseNameShowsTheNumberedName) {
    auto& first = makeModel();
    ASSERT_TRUE(previewed(first));
    ASSERT_TRUE(exportDone(first));
    auto& second = makeModel();
    std::vector<std::filesystem::path> shared;
    auto shareSub =
        sheetStore->shareURL.subscribe([&](const std::filesystem::path& url) { shared.push_back(url); });
    // Sharing is tried while there is no exported file yet; it must do nothing.
    second.share();
    EXPECT_TRUE(shared.empty()) << "nothing to share before a stored export";
    ASSERT_TRUE(previewed(second));
    ASSERT_TRUE(exportDone(second));
    ASSERT_EQ(second.viewState(), ExportLutPreviewModel::ViewState::Exported);
    EXPECT_NE(second.exportedFileName(), first.exportedFileName());
    EXPECT_TRUE(second.exportedFileName().endsWith("_1.cube")) << second.exportedFileName().toStdString();
}

// Three failures one after another in the same library, each with a fresh model so that no state
// or message carries over. Each loader flag is cleared before the next part, which needs that step
// to work again.
TEST_F(ExportLutSheetTest, EveryFailureEndsInItsState) {
    // Storing fails: back to export, the written file stays.
    switchable->failStore = true;
    auto& storing = makeModel();
    ASSERT_TRUE(previewed(storing));
    ASSERT_TRUE(exportDone(storing));
    EXPECT_EQ(storing.viewState(), ExportLutPreviewModel::ViewState::Export);
    EXPECT_EQ(storing.errorMessage(), "The LUT could not be stored");
    // Counted before any other export in this test, so the one cube can only be the file that
    // could not be stored.
    EXPECT_EQ(temporaryCubes().size(), 1u);
    switchable->failStore = false;

    // The reload fails after the LUT was stored: the sheet stays exported.
    switchable->failLoad = true;
    // Gives this export another time than the failed one, whose written file is still in the
    // temporary folder.
    now += std::chrono::hours(1);
    auto& reloading = makeModel();
    int reloads = 0;
    auto reloadSub = sheetStore->onReload.connect([&] { ++reloads; });
    ASSERT_TRUE(previewed(reloading));
    ASSERT_TRUE(exportDone(reloading));
    // The export is already over at this point; the reload error comes on its own path and may
    // arrive later, so it is waited for.
    ASSERT_TRUE(waitFor([&] { return !reloading.reloadError().isEmpty(); }));
    EXPECT_EQ(reloading.viewState(), ExportLutPreviewModel::ViewState::Exported);
    EXPECT_TRUE(reloading.exportedURL());
    // The LUT is in the library although the list could not be read again, so the sheet must not
    // offer a second export of it.
    EXPECT_FALSE(reloading.canExport());
    // The store announces a reload only when the library was really read.
    EXPECT_EQ(reloads, 0);
    switchable->failLoad = false;

    // The bake fails (a LUT of the grade cannot be read): back to export.
    filters.modify(keyPathByFilterType(EditorFilterTypes::luts), [](FilterSliderConfig& record) {
        auto* luts = record.value.get<payload::Luts>();
        payload::Luts::Data entry;
        // No file exists at this path, so the bake has nothing to read for this entry.
        entry.lut.path = "/nowhere/missing.cube";
        luts->luts.push_back(entry);
    });
    // Made after the grade was changed, because the model is given the filters when it is
    // constructed. Its preview still becomes ready with the missing LUT, so the failure shows up
    // only in the export.
    auto& baking = makeModel();
    ASSERT_TRUE(previewed(baking));
    ASSERT_TRUE(exportDone(baking));
    EXPECT_EQ(baking.viewState(), ExportLutPreviewModel::ViewState::Export);
    EXPECT_EQ(baking.errorMessage(), "Invalid Lookup Table (LUT)");
}

TEST_F(ExportLutSheetTest, AVideoFrameThatCannotBeCapturedStillExports) {
    // Built in place because `makeModel` starts from a photo, while this one starts from a frame
    // at 1.5 in a video file that does not exist. It also gets no example image.
    ExportLutPreviewModel model(ExportLutPreviewModel::VideoFrame{storage() / "missing.mov", 1.5}, filters,
                                ExportLutPreviewModel::Dependencies{*sheetStore, telemetry, lutsStore,
                                                                    std::nullopt, [this] { return now; }});
    // The capture error leaves a message and no picture, yet export must become possible: the cube
    // is made from the grade and does not need the frame.
    ASSERT_TRUE(previewed(model));
    EXPECT_TRUE(model.renderedImage().isNull());
    EXPECT_TRUE(model.errorMessage().startsWith("Failed to capture video frame: "))
        << model.errorMessage().toStdString();
    ASSERT_TRUE(exportDone(model));
    EXPECT_EQ(model.viewState(), ExportLutPreviewModel::ViewState::Exported);
}

TEST_F(ExportLutSheetTest, TheSheetInItsThreeStates) {
    auto& model = makeModel();
    ASSERT_TRUE(showSheet(model));
    waitForStill();
    screenshot("export-sheet-export");
    // The preview takes the photo's shape (96 x 64) at the sheet's 150-point height.
    QQuickItem* preview = findItem("selfSizingFrame");
    EXPECT_NEAR(preview->height(), 150, 1);
    // 150 * 96 / 64 is 225 points, and one point either way is accepted.
    EXPECT_NEAR(preview->width(), 150 * 96.0 / 64, 1);
    click("lutSize_cube64"); // the larger bake stays in progress long enough to be seen
    EXPECT_TRUE(findItem("lutSize_cube64")->property("checked").toBool());
    EXPECT_FALSE(findItem("lutSize_cube33")->property("checked").toBool());
    screenshot("export-sheet-cube64");
    click("exportLutButton");
    // The click must have left the Export state by the time it returns. Asking only for "not
    // Export" keeps the check valid even if the bake has already finished.
    EXPECT_NE(model.viewState(), ExportLutPreviewModel::ViewState::Export);
    screenshot("export-sheet-exporting");
    ASSERT_TRUE(
        waitFor([&] { return model.viewState() == ExportLutPreviewModel::ViewState::Exported; }, 15000));
    // The state changes before the page has finished moving, so the picture is taken once the
    // sheet is at rest.
    waitForStill();
    screenshot("export-sheet-exported");
    EXPECT_TRUE(findItem("exportLutSavedName")->isVisible());
}

// Export: the state area springs to the new state's height while the
// export page, with its button, fades and moves out; the preview's corners
// are rounded.
TEST_F(ExportLutSheetTest, TheStateAreaSpringsAndTheExportButtonMovesOut) {
    // The test needs a real bake in progress: the page is watched while it leaves, and the area
    // only after the export has ended.
    auto& model = makeModel();
    ASSERT_TRUE(showSheet(model));
    waitForStill();
    EXPECT_TRUE(findItem("selfSizingCorners")->isVisible());
    QQuickItem* area = findItem("exportLutStateArea");
    QQuickItem* choose = findItem("exportLutChoose");
    // The height the area should end at: that of the page which is enabled and fully opaque. While
    // pages are still crossing there may be none, and the -1 then returned can match no real
    // height, so a wait on this value goes on until a page has settled.
    const auto target = [&] {
        for (const char* page : {"exportLutChoose", "exportLutExporting", "exportLutExported"})
            if (QQuickItem* item = findItem(page); item->isEnabled() && item->opacity() == 1)
                return item->implicitHeight();
        return -1.0;
    };
    // At rest the area has exactly the height of the page it shows, with no margin of its own.
    EXPECT_EQ(area->height(), choose->implicitHeight());

    click("lutSize_cube64"); // the larger bake stays in progress long enough to be seen
    click("exportLutButton");
    ASSERT_NE(model.viewState(), ExportLutPreviewModel::ViewState::Export);
    QQuickItem* button = findItem("exportLutButton");
    // On its way out, the button still shows, fading.
    EXPECT_TRUE(
        waitFor([&] { return button->isVisible() && choose->opacity() > 0 && choose->opacity() < 1; }));
    screenshot("export-sheet-leaving-export");
    // The page must end up hidden, not merely transparent.
    EXPECT_TRUE(waitFor([&] { return !choose->isVisible(); }));
    ASSERT_TRUE(
        waitFor([&] { return model.viewState() == ExportLutPreviewModel::ViewState::Exported; }, 15000));
    // The comparison is exact, so the spring has to come to rest on the page's height and not just
    // near it. Both sides are read again on each poll, as either may still change.
    EXPECT_TRUE(waitFor([&] { return area->height() == target(); }));
}

// ---- The image-LUT sheet ------------------------------------------------------

TEST(ConfirmImageLut, SaveTypeAndPrefill) {
    // The model is used alone here, without a view or a library, so each rule can be read from its
    // setters and its `saved` signal.
    ConfirmImageLutModel file;
    file.setFileUrl(QUrl::fromLocalFile("/pictures/My Look.v2.png"));
    EXPECT_FALSE(file.prefillName()) << "a file does not take the focus";
    // Only the last extension is dropped: "My Look.v2.png" keeps its inner dot and becomes "My
    // Look.v2".
    EXPECT_EQ(file.name(), "My Look.v2");
    EXPECT_FALSE(file.canSave()) << "no layout chosen";
    QSignalSpy saved(&file, &ConfirmImageLutModel::saved);
    EXPECT_TRUE(file.chooseLayout(0));
    EXPECT_FALSE(file.chooseLayout(0)) << "the chosen option again changes nothing";
    EXPECT_TRUE(file.canSave());
    // A name of spaces only counts as empty, so saving is refused although a layout is chosen.
    file.setName("   ");
    EXPECT_FALSE(file.canSave());
    file.setName("Other");
    // Saving twice in a row checks that the first save does not block the second.
    file.save();
    file.save();
    ASSERT_EQ(saved.count(), 2) << "each tap saves";
    EXPECT_EQ(saved[0][0].toString(), "haldclut");
    // The name was changed to "Other" just before, and still the signal carries an empty one.
    EXPECT_EQ(saved[0][1].toString(), "") << "a file keeps its own name";

    ConfirmImageLutModel photo;
    // Unlike a file, a photo brings no name of its own, so the picker's name is filled in and the
    // typed one is passed on.
    photo.setPhoto(PixelBufferHandle(samplePhoto()));
    photo.setPhotoName("Picked");
    EXPECT_TRUE(photo.prefillName());
    EXPECT_EQ(photo.name(), "Picked");
    QSignalSpy photoSaved(&photo, &ConfirmImageLutModel::saved);
    photo.chooseLayout(1);
    // Blanks and line breaks at both ends are cut off before the name is handed on, so "  Warm
    // \n" is saved as "Warm".
    photo.setName("  Warm  \n");
    photo.save();
    ASSERT_EQ(photoSaved.count(), 1);
    EXPECT_EQ(photoSaved[0][0].toString(), "horizontalStrip");
    EXPECT_EQ(photoSaved[0][1].toString(), "Warm");

    // Index 0 alone means the square layout; 1 and an index beyond the offered options, such as 5,
    // both give the horizontal strip.
    for (const auto& [selection, type] :
         {std::pair{0, "haldclut"}, {1, "horizontalStrip"}, {5, "horizontalStrip"}})
        EXPECT_EQ(ConfirmImageLutModel::lutTypeFor(selection), type);
}

class ConfirmImageLutTest : public LutViewsTest {};

// Names with path separators go the whole way from the field to the disk. The sheet may pass them
// on as typed; what matters is that the stored file lies directly in the library folder.
TEST_F(ConfirmImageLutTest, TypedNamesLandInsideTheLibrary) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Luts
ConfirmImageLutView {
    required property var samplePhoto
    property var saves: []
    photo: samplePhoto
    photoName: "Picked"
    onSaved: (lutType, name, url) => saves = saves.concat([{type: lutType, name: name}])
})",
                     {{"samplePhoto", QVariant::fromValue(PixelBufferHandle(samplePhoto(64, 64)))}}));
    auto* field = findItem("lutNameField");
    // The prefilled name has to be there before the field is cleared below, so that the test
    // starts from a known text.
    ASSERT_TRUE(waitFor([&] { return field->property("text").toString() == "Picked"; }));
    // A name is present but no layout is chosen, so saving is still off.
    EXPECT_FALSE(findItem("lutSaveButton")->isEnabled());
    click("lutTypeOption_Horizontal");
    ASSERT_TRUE(waitFor([&] { return findItem("lutSaveButton")->isEnabled(); }));
    waitForStill();
    screenshot("image-lut-sheet");

    // Both names are saved from the same open sheet, which stays usable after the first save.
    for (const QString name : {"a/../../x", "a/b"}) {
        field->forceActiveFocus();
        // Without clearing, the second name would be typed onto the first one.
        field->setProperty("text", "");
        typeText(name);
        click("lutSaveButton");
    }
    const auto saves = root()->property("saves").toList();
    ASSERT_EQ(saves.size(), 2);
    // The picker adds each save as one request.
    const std::string bytes = readWholeFile(*lutBundleImage("horizontal_example")).value_or("");
    // Both requests carry the same picture, so the two library entries can differ only through
    // their names.
    std::vector<VelistoStore::MultiLutRequest> requests;
    for (const auto& save : saves)
        requests.push_back({bytes, save.toMap()["name"].toString().toStdString(), LUTType::horizontalStrip});
    // The separators are still in the name here, so whatever keeps the file inside the library
    // happens in `addluts` or below it.
    EXPECT_EQ(requests[0].fileName, "a/../../x");
    bool done = false;
    // The answer comes later through the main dispatcher; `done` is a local captured by reference,
    // so the test must not leave before the wait has ended.
    store->addluts(requests, [&](Expected<void> result) {
        EXPECT_TRUE(result) << (result ? "" : result.error().description);
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }, 20000));
    ASSERT_EQ(store->loadedLUTs().value().size(), 2u);
    // Both sides are resolved, so links and ".." cannot hide the real place. Joined as typed,
    // "a/../../x" would end up in the documents folder and "a/b" in a subfolder "a"; in both cases
    // the parent would not be the library.
    const auto library = std::filesystem::weakly_canonical(storage());
    for (const auto& lut : store->loadedLUTs().value())
        EXPECT_EQ(std::filesystem::weakly_canonical(lut.path).parent_path(), library) << lut.path;
}

// A chosen layout dips on a spring and comes back; with reduced motion the
// dip is a fade and nothing changes size.
TEST_F(ConfirmImageLutTest, AChosenLayoutDipsAndComesBack) {
    // Alive while the screens that read them are.
    DeviceTraits withMotion{DeviceTraits::Idiom::Phone, false};
    DeviceTraits reducedMotion{DeviceTraits::Idiom::Phone, true};
    ToastCenter toasts;
    // Each pass loads the window anew, so the second one starts with no layout chosen.
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
        ASSERT_TRUE(
            load(R"(
import QtQuick
import Velisto.UI
import Velisto.Luts
AppWindow {
    visible: true
    required property var samplePhoto
    ConfirmImageLutView { anchors.fill: parent; photo: samplePhoto; photoName: "Picked" }
})",
                 {{"samplePhoto", QVariant::fromValue(PixelBufferHandle(samplePhoto(64, 64)))},
                  {"toastCenter", QVariant::fromValue(&toasts)},
                  {"deviceTraits", QVariant::fromValue(reduceMotion ? &reducedMotion : &withMotion)}}));
        // The window has to be at rest before the click, so that the movement seen afterwards
        // belongs to the choice and not to the sheet's appearance.
        waitForStill();
        QQuickItem* option = findItem("lutTypeOption_Horizontal");
        click("lutTypeOption_Horizontal");
        if (reduceMotion) {
            ASSERT_TRUE(waitFor([&] { return option->opacity() < 1; })) << "the dip fades";
            // Read right after the fade was seen: with reduced motion the size must stay as it is
            // while the opacity changes.
            EXPECT_DOUBLE_EQ(option->scale(), 1.0);
        } else {
            ASSERT_TRUE(waitFor([&] { return option->scale() < 1; })) << "the option dips";
            // 0.9 is the scale at which the unchosen option rests. The first value seen below 1
            // must still be above it, which a direct jump to the smaller size would not satisfy.
            EXPECT_GT(option->scale(), 0.9) << "on a spring, not at once";
            EXPECT_DOUBLE_EQ(option->opacity(), 1.0);
        }
        screenshot(reduceMotion ? "image-lut-dip-fading" : "image-lut-dipping");
        // The values are compared exactly, so the animation has to end at full size and full
        // opacity.
        ASSERT_TRUE(waitFor([&] { return option->scale() == 1.0 && option->opacity() == 1.0; }));
        // With and without motion, the option not chosen rests smaller but is not dimmed.
        EXPECT_DOUBLE_EQ(findItem("lutTypeOption_Square")->scale(), 0.9) << "the other option stays smaller";
        EXPECT_DOUBLE_EQ(findItem("lutTypeOption_Square")->opacity(), 1.0);
    }
}

} // namespace
} // namespace velisto::test
