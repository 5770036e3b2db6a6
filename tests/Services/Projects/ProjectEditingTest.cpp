/*
 * Checks that an editor's state can be saved as a project and restored, including media
 * references, drawn masks, thumbnails and graded previews. The fixture installs a manual main
 * dispatcher, so posted completions run only while a test pumps. One ProjectStore serves all
 * ProjectEditing objects of a test; a second object with a fresh editor plays the part of
 * reopening the project. A save sets the current project on both the editor and its
 * ProjectEditing, and a graded preview needs that project first. Mask pixels live in a registry
 * shared by the whole process, which is why it is emptied during and after tests.
 */
#include "Services/Projects/ProjectEditing.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Services/Media/Bookmark.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Projects/ProjectStore.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = VideoControllerViewModel::Medium;
using test::pumpUntil;

// Reads the value through the slider, in the unit in which a look stores it: an exposure saved as
// 0.6 comes back as 0.6.
double exposureOf(const EditorFilters& store) {
    return store.get(FilterProperty::exposure).value.sliderValue().filterValue();
}

// A drawing of uniform coverage, as the brush canvas keeps it.
MaskBitmap drawing(int size, std::uint8_t coverage) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, size, size, ColorSpaceId::LinearSRGB);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // RGBA8 takes four bytes a pixel, so pixel x starts at byte 4 * x of its row.
            std::uint8_t* p = buffer->row<std::uint8_t>(y) + 4 * x;
            // Coverage sits in the red channel, which is also the one coverageOf reads. Alpha
            // stays at 255 whatever the coverage.
            p[0] = coverage;
            p[1] = p[2] = 0;
            p[3] = 255;
        }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// Gives the red byte of the centre pixel; in a 32 x 32 mask that is byte 64 of row 16. A missing
// image gives -1, which no coverage can equal, so it is not mistaken for an empty mask.
int coverageOf(const std::string& drawID, const std::vector<ImageLayers::Container>& layers) {
    const auto images = MaskRendererRegistry::shared().drawMaskImages(layers);
    const auto found = images.find(drawID);
    if (found == images.end() || !found->second)
        return -1;
    return found->second->row<std::uint8_t>(found->second->height() / 2)[4 * (found->second->width() / 2)];
}

// A file that cannot be opened or decoded gives an empty buffer. RGBA8 is requested so that
// callers can index the pixels as four bytes each, whatever the file holds.
PixelBuffer decoded(const fs::path& file) {
    auto source = ImageSource::open(file);
    if (!source)
        return {};
    DecodeOptions options;
    options.format = PixelFormat::RGBA8;
    auto pixels = source->decode(options);
    return pixels ? std::move(*pixels) : PixelBuffer();
}

// Width and height of an image file.
std::pair<int, int> imageSize(const fs::path& file) {
    auto pixels = decoded(file);
    return {pixels.width(), pixels.height()};
}

class ProjectEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be in place before makeEditing and makeEditor run, as both copy the bare pointer
        // out of it.
        dispatcher = std::make_shared<ManualDispatcher>();
        setMainDispatcher(dispatcher);
        dir = test::makeTempDir("media");
        // Every LUT reads as a neutral filter, so a saved LUT can come back.
        lutsStore = std::make_shared<LoadedLutsStore>([](const LUTValue&, std::optional<ColorSpaceId>) {
            return Expected<std::shared_ptr<const Filter>>(
                FilterRegistry::shared().make("CIColorMatrix").value());
        });
        editing = makeEditing();
    }
    void TearDown() override {
        editors.clear();
        editing.reset();
        // Callbacks already queued run now, while the dispatcher is still installed and the
        // fixture's members, which they may refer to, still exist.
        dispatcher->runReady();
        // The registry is shared by the process: a mask left here under an id such as "D1" would
        // be visible to the next test.
        MaskRendererRegistry::shared().removeAll();
        setMainDispatcher(nullptr);
    }

    // May be called several times in a test. The new object shares the store and the flags but
    // starts without a current project. The flags are read at each call, so a test can change
    // enabled or pipeline between two saves.
    std::unique_ptr<ProjectEditing> makeEditing() {
        return std::make_unique<ProjectEditing>(ProjectEditing::Dependencies{
            .store = &store,
            .reloadProjects =
                [this](std::function<void()> done) {
                    // Counts each request, with or without a callback. Only a request with a
                    // callback can be held, since otherwise there is nothing to answer.
                    ++reloads;
                    if (done && holdReloads)
                        heldReloads.push_back(std::move(done));
                    else if (done)
                        done();
                },
            .projectsEnabled = [this] { return enabled; },
            .renderPipelineType = [this] { return pipeline; },
            .dispatcher = dispatcher.get(),
        });
    }

    std::shared_ptr<VideoControllerViewModel> makeEditor(std::vector<Medium> media,
                                                         bool withRenderContext = true) {
        VideoControllerDependencies deps;
        deps.dispatcher = dispatcher.get();
        deps.lutsStore = lutsStore;
        // The same path that the saved look names, so a restore finds its LUT among the
        // candidates. The file itself is never written: the function given to lutsStore ignores
        // the path.
        deps.savedLutCandidates = [this] { return std::vector<LUTValue>{LUTValue{dir / "Look.cube"}}; };
        deps.renderPipelineType = [this] { return pipeline; };
        // Replaced only for an editor without a context; otherwise the default stays.
        if (!withRenderContext)
            deps.renderContext = [] { return std::shared_ptr<RenderContext>(); };
        auto vm = VideoControllerViewModel::create(std::move(media), 0, std::move(deps));
        // The fixture keeps a share of each editor until TearDown, so work still queued for an
        // editor does not lose it when the test's own pointer goes.
        editors.push_back(vm);
        return vm;
    }
    // Selects the first medium and waits until it is loaded. Tests of an editor without a render
    // context use makeEditor directly and do not wait for readiness.
    std::shared_ptr<VideoControllerViewModel> readyEditor(std::vector<Medium> media,
                                                          bool withContext = true) {
        auto vm = makeEditor(std::move(media), withContext);
        vm->selectInput(0, true);
        EXPECT_TRUE(pumpUntil(*dispatcher, [&] { return vm->ready(); }));
        return vm;
    }

    // A second call with the same name writes the same file again and gives the same id, which is
    // how a test opens the same photo in a new editor. The file is 400 x 300 by default while the
    // preview picture is 4000 x 3000, so a thumbnail's size tells which of the two it was made
    // from.
    Medium photoMedium(const std::string& name = "IMG_0001.png", int width = 400, int height = 300) {
        Medium m;
        m.id = "photo-" + name;
        m.url = test::writePhoto(dir / name, test::rampBuffer(width, height));
        m.mediaType = Medium::MediaType::photo;
        m.ext = "png";
        // The picker's preview picture, larger than a project image.
        m.photo = Image::constantColor(Color{0.5, 0.4, 0.3, 1})->cropped(Rect{0, 0, 4000, 3000});
        return m;
    }

    // On a timeout the result is an error as well as a test failure, so a caller's ASSERT_TRUE
    // stops there instead of reading a project that was never saved.
    Expected<void> save(VideoControllerViewModel& vm, ProjectEditing& on) {
        std::optional<Expected<void>> result;
        on.saveProject(vm, [&](Expected<void> saved) { result = std::move(saved); });
        EXPECT_TRUE(pumpUntil(*dispatcher, [&] { return result.has_value(); }));
        return result ? *result : std::unexpected(Error{});
    }
    // The completion carries no result, so a caller has to check the editor itself to learn what
    // was restored.
    void restore(VideoControllerViewModel& vm, ProjectEditing& on, const SavedProjectValue& project) {
        bool done = false;
        on.restoreProject(vm, project, [&] { done = true; });
        ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return done; }));
    }
    // value() throws if the store gives no folder for the id, which fails the test on the spot.
    fs::path folder(const std::string& id) { return store.projectFolder(id).value(); }

    std::shared_ptr<ManualDispatcher> dispatcher;
    fs::path dir;
    std::shared_ptr<LoadedLutsStore> lutsStore;
    ProjectStore store;
    std::unique_ptr<ProjectEditing> editing;
    std::vector<std::shared_ptr<VideoControllerViewModel>> editors;
    bool enabled = true;
    RenderPipelineType pipeline = RenderPipelineType::version2;
    int reloads = 0;
    // While set, list reloads that were asked to report back wait here for
    // the test to answer them.
    bool holdReloads = false;
    // Calling an entry answers the reload it came with. The entries stay in the list afterwards.
    std::vector<std::function<void()>> heldReloads;
};

TEST(ProjectNaming, NamesAndBoundedSizes) {
    // The extension goes first, then white space at both ends, line breaks included. A name with
    // nothing left becomes "Project".
    EXPECT_EQ(projectName("/m/IMG_0001.HEIC"), "IMG_0001");
    EXPECT_EQ(projectName("/m/  holiday \n.mov"), "holiday");
    EXPECT_EQ(projectName("/m/   .png"), "Project");
    // 4000 x 3000 is scaled by 512/4000 = 0.128 to 512 x 384. Pictures already within 512 are not
    // enlarged. For 10000 x 3 the height would come to about 0.15, so it is held at 1.
    const struct {
        int width, height;
        PixelSize expected;
    } cases[] = {{4000, 3000, {512, 384}},
                 {300, 200, {300, 200}},
                 {512, 100, {512, 100}},
                 {3000, 4000, {384, 512}},
                 {10000, 3, {512, 1}}};
    for (const auto& c : cases)
        EXPECT_EQ(boundedProjectImageSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// Which reference each kind of medium gets, and what is written for it.
TEST_F(ProjectEditingTest, MediaReferenceTable) {
    BookmarkStore bookmarks;
    const auto file = test::writePhoto(dir / "clip.png", test::rampBuffer(8, 8));
    const auto medium = [&](std::optional<std::string> asset, bool video, bool external) {
        Medium m;
        // The id is built from the three flags, for instance "m-100" for an asset that is neither
        // video nor external. Different kinds thus never share a bookmark, since bookmarks are
        // kept by id.
        m.id = "m-" + std::to_string(asset.has_value()) + std::to_string(video) + std::to_string(external);
        m.url = file;
        m.mediaType = video ? Medium::MediaType::video : Medium::MediaType::photo;
        m.originalAssetIdentifier = std::move(asset);
        m.isExternalReference = external;
        return m;
    };
    // A photo from the library is referred to by its asset even when it is not marked external.
    // The video further down with the same flags is copied instead.
    EXPECT_EQ(makeMediaRef(medium("A1", false, false), "p1", store, bookmarks).value(),
              MediaRef::photoLibraryAsset("A1"));
    EXPECT_EQ(makeMediaRef(medium("A2", true, true), "p2", store, bookmarks).value(),
              MediaRef::photoLibraryAsset("A2"));
    EXPECT_FALSE(fs::exists(folder("p2"))) << "nothing is copied for an asset used in place";

    const auto copied = makeMediaRef(medium("A3", true, false), "p3", store, bookmarks).value();
    // get_if gives null when the reference is of another kind, so the ASSERT also checks the kind.
    const auto* sandbox = std::get_if<MediaRef::SandboxFile>(&copied.value);
    ASSERT_TRUE(sandbox);
    // The reference holds a relative path, and resolving it must lead back to the copy in the
    // project's folder.
    EXPECT_EQ(ProjectStore::resolvedMediaPath(sandbox->relativePath).value(), folder("p3") / "clip.png");

    // A file used where it lies: the stored bookmark, or one made from the file.
    Medium external = medium(std::nullopt, true, true);
    // Stored under the medium's id beforehand, so this case covers a bookmark that already exists;
    // the next medium covers one that has to be made.
    bookmarks.store(makeBookmark(file).value(), external.id);
    EXPECT_EQ(makeMediaRef(external, "p4", store, bookmarks).value(),
              MediaRef::externalBookmark(external.id));
    EXPECT_TRUE(fs::exists(folder("p4") / "source.bookmark"));
    Medium unbookmarked = medium(std::nullopt, false, true);
    EXPECT_EQ(makeMediaRef(unbookmarked, "p5", store, bookmarks).value(),
              MediaRef::externalBookmark(unbookmarked.id));
    EXPECT_TRUE(fs::exists(folder("p5") / "source.bookmark"));
    // The new bookmark was also put into the store under the medium's id, not only written to the
    // project folder.
    EXPECT_EQ(bookmarks.resolveURL(unbookmarked.id), file);
    // A medium whose file is gone gets no reference that could never reopen.
    Medium gone = unbookmarked;
    // A new id, because the store now holds a bookmark for the old one, which would hide that none
    // can be made from a missing file.
    gone.id = "gone";
    gone.url = dir / "missing.mov";
    const auto refused = makeMediaRef(gone, "p6", store, bookmarks);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().description,
              "The medium could not be kept: no bookmark of its file could be made.");
    EXPECT_FALSE(fs::exists(folder("p6") / "source.bookmark"));
}

// A photo with a LUT, a drawn mask and a switched-off filter is saved and
// comes back equal in a new editor, mask pixels included; a second save
// keeps the project's identity and prunes the images of deleted masks.
TEST_F(ProjectEditingTest, SaveAndRestoreAPhotoEdit) {
    auto vm = readyEditor({photoMedium()});
    RenderController& controller = vm->renderController();
    SavableFiltersModel look;
    look.exposure.value = 0.6;
    look.luts = {LUTValue{dir / "Look.cube"}};
    bool applied = false;
    // Applying a look ends later, so the completion is awaited before filters and masks are
    // changed on top of it.
    controller.applySaved(look, "look", nullptr, true, [&] { applied = true; });
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return applied; }));
    controller.filters()->setDisabled({EditorFilterTypes::contrast});
    controller.maskLayersRender().addNewMaskLayer(MaskType{DrawMaskData{"D1"}});
    ASSERT_EQ(controller.maskLayersRender().maskLayers().size(), 1u);
    // The layer carries only the id "D1"; its pixels are put into the registry separately,
    // standing in for painting. The value 200 is what the restored mask must show.
    controller.maskRendererRegistry().restoreRenderers({{"D1", drawing(32, 200)}});

    ASSERT_TRUE(save(*vm, *editing));
    ASSERT_TRUE(editing->currentProject());
    const SavedProjectValue saved = *editing->currentProject();
    EXPECT_EQ(vm->currentProject, saved.id);
    EXPECT_EQ(saved.name, "IMG_0001");
    EXPECT_EQ(saved.mediaDisplayName, "IMG_0001.png");
    EXPECT_EQ(saved.version, 2);
    EXPECT_EQ(saved.mediaType, ProjectMediaType::photo);
    // 512 x 384 comes from the 4000 x 3000 preview picture. The 400 x 300 file would have stayed
    // at its own size, as small pictures are not enlarged.
    EXPECT_EQ(saved.thumbnailSize, (SizeF{512, 384}));
    EXPECT_EQ(imageSize(folder(saved.id) / "thumbnail.jpg"), std::make_pair(512, 384));
    EXPECT_EQ(saved.thumbnailRelativePath, ProjectStore::thumbnailRelativePath(saved.id));
    ASSERT_TRUE(saved.disabledState);
    EXPECT_TRUE(saved.disabledState->filters.contains(EditorFilterTypes::contrast));
    ASSERT_TRUE(saved.maskLayers);
    EXPECT_EQ(saved.maskLayers->drawMasks(), std::vector<std::string>{"D1"});
    EXPECT_TRUE(fs::exists(folder(saved.id) / "masks" / "D1.png"));
    EXPECT_TRUE(std::holds_alternative<MediaRef::SandboxFile>(saved.mediaRef.value));
    // Read back through the store, so the comparisons below test what was written, not what is
    // still in memory.
    const SavedProjectValue onDisk = store.readProject(saved.id).value();
    EXPECT_EQ(onDisk.mediaRef, saved.mediaRef);
    ASSERT_TRUE(onDisk.maskLayers);
    EXPECT_EQ(onDisk.maskLayers->drawMasks(), saved.maskLayers->drawMasks());
    EXPECT_EQ(onDisk.disabledState, saved.disabledState);
    EXPECT_EQ(store.loadIndex().value().size(), 1u);
    EXPECT_EQ(reloads, 1);

    // A new editor on the project: the painted mask comes from its PNG.
    const std::vector<ImageLayers::Container> savedLayers = controller.maskLayersRender().maskLayers();
    // With the registry empty, the coverage found after the restore can come only from the PNG.
    MaskRendererRegistry::shared().removeAll();
    auto reopened = readyEditor({photoMedium()});
    auto reopenedEditing = makeEditing();
    restore(*reopened, *reopenedEditing, onDisk);
    const RenderController& back = reopened->renderController();
    EXPECT_DOUBLE_EQ(exposureOf(*back.filters()), 0.6);
    EXPECT_EQ(back.filters()->get(FilterProperty::luts).value.lutsValue().luts.size(), 1u);
    EXPECT_TRUE(back.filters()->disabled().contains(EditorFilterTypes::contrast));
    ASSERT_EQ(back.maskLayersRender().maskLayers().size(), 1u);
    EXPECT_EQ(back.maskLayersRender().maskLayers()[0].id, savedLayers[0].id);
    // PNG is lossless, so the coverage must be exactly the 200 that was drawn.
    EXPECT_EQ(coverageOf("D1", back.maskLayersRender().maskLayers()), 200);
    // Right after a restore the baseline equals the length of the history, so no step lies above
    // it.
    EXPECT_EQ(reopened->baselineHistoryDepth, static_cast<int>(back.filtersHistory().size()));
    EXPECT_EQ(reopened->currentProject, saved.id);

    // Saving the reopened edit keeps the identity; a deleted mask's PNG goes.
    reopened->renderController().maskLayersRender().deleteLayer(savedLayers[0].id);
    ASSERT_TRUE(save(*reopened, *reopenedEditing));
    const SavedProjectValue again = *reopenedEditing->currentProject();
    EXPECT_EQ(again.id, saved.id);
    EXPECT_EQ(again.name, saved.name);
    // Compared with the copy read from disk, because that is the project the second editor was
    // restored from.
    EXPECT_EQ(again.createdAt, onDisk.createdAt);
    EXPECT_EQ(again.mediaRef, saved.mediaRef);
    EXPECT_EQ(again.mediaDisplayName, saved.mediaDisplayName);
    // Greater or equal, as two saves in quick succession may get the same time.
    EXPECT_GE(again.updatedAt, saved.updatedAt);
    // With its last layer deleted the project stores no mask layers at all, rather than an empty
    // list.
    EXPECT_FALSE(again.maskLayers);
    EXPECT_FALSE(fs::exists(folder(saved.id) / "masks" / "D1.png"));
    EXPECT_EQ(store.loadIndex().value().size(), 1u);
}

TEST_F(ProjectEditingTest, WhatAPlainEditSavesAndWhenNothingIsSaved) {
    auto vm = readyEditor({photoMedium()});
    // Changed after the editor is ready. The save asks for the pipeline when it runs, so this
    // value counts.
    pipeline = RenderPipelineType::version1;
    ASSERT_TRUE(save(*vm, *editing));
    const SavedProjectValue saved = *editing->currentProject();
    EXPECT_FALSE(saved.version) << "the classic pipeline saves no version";
    // Empty parts are left out of a plain edit: no layers, no disabled state and no masks folder.
    EXPECT_FALSE(saved.maskLayers);
    EXPECT_FALSE(saved.disabledState);
    EXPECT_FALSE(fs::exists(folder(saved.id) / "masks"));

    // Projects off, or a batch open: nothing is saved, and that is no error.
    enabled = false;
    // A separate object, since editing already has a current project and could not show that none
    // was set.
    auto other = makeEditing();
    auto fresh = readyEditor({photoMedium("b.png")});
    EXPECT_TRUE(save(*fresh, *other));
    EXPECT_FALSE(other->currentProject());
    enabled = true;
    // Two media in one editor make it a batch, which is not saved even with projects switched on.
    auto batch = readyEditor({photoMedium("c.png"), photoMedium("d.png")});
    EXPECT_TRUE(save(*batch, *other));
    EXPECT_FALSE(other->currentProject());
    // The one entry is the first save; neither of the two skipped ones added anything.
    EXPECT_EQ(store.loadIndex().value().size(), 1u);
}

// A first save that fails (the medium cannot be copied) leaves no folder.
TEST_F(ProjectEditingTest, AFailedFirstSaveLeavesNoFolder) {
    auto vm = readyEditor({photoMedium()});
    // Deleted only after the editor is ready, so loading succeeds and the save is what fails, when
    // it comes to copy the medium.
    fs::remove(vm->currentMedium().url);
    const auto failed = save(*vm, *editing);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(editing->currentProject());
    EXPECT_FALSE(vm->currentProject);
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] {
        // The id "x" stands for no project; its path is used only to find the folder that holds
        // all projects.
        const auto root = store.projectFolder("x").value().parent_path();
        // With an error code, iterating a missing folder does not throw: the loop has no entries
        // and the check passes, as no project folder is then left.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root, error))
            if (entry.is_directory())
                return false;
        return true;
    }));
    EXPECT_TRUE(store.loadIndex().value().empty());
}

// Without a render context the drawn masks cannot be written: the older
// PNGs of masks that still exist stay, those of deleted masks go.
TEST_F(ProjectEditingTest, DrawnMasksWithoutARenderContext) {
    auto vm = readyEditor({photoMedium()});
    auto& layers = vm->renderController().maskLayersRender();
    layers.addNewMaskLayer(MaskType{DrawMaskData{"keep"}});
    layers.addNewMaskLayer(MaskType{DrawMaskData{"drop"}});
    vm->renderController().maskRendererRegistry().restoreRenderers(
        {{"keep", drawing(8, 90)}, {"drop", drawing(8, 9)}});
    // This save has a render context and writes both PNGs, the older files that the rest of the
    // test looks at.
    ASSERT_TRUE(save(*vm, *editing));
    const std::string id = editing->currentProject()->id;
    const auto keepFile = folder(id) / "masks" / "keep.png";
    ASSERT_TRUE(fs::exists(keepFile));
    // The time of writing tells a file left alone from one written again with equal content.
    const auto before = fs::last_write_time(keepFile);

    auto contextless = makeEditor({photoMedium()}, false);
    // Only the first layer, "keep", is handed over, so to this editor "drop" is a deleted mask.
    contextless->renderController().maskLayersRender().setMaskLayers({layers.maskLayers()[0]});
    bool done = false;
    // Called directly with the project's id, because the new editor has neither been saved nor
    // restored.
    editing->persistDrawMaskImages(*contextless,
                                   contextless->renderController().maskLayersRender().maskLayers(), id,
                                   [&] { done = true; });
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return done; }));
    EXPECT_TRUE(fs::exists(keepFile));
    EXPECT_EQ(fs::last_write_time(keepFile), before);
    EXPECT_FALSE(fs::exists(folder(id) / "masks" / "drop.png"));
}

// The graded preview: the current edit, at most 512 pixels, after the save;
// requests run one after another; none without a project or a context.
TEST_F(ProjectEditingTest, GradedPreviewsAreChainedAndBounded) {
    auto vm = readyEditor({photoMedium("big.png", 1200, 900)});
    // Without a project a request still creates a task that finishes, so waiting on the chain
    // never hangs. The unchanged reload count shows that it did nothing else.
    editing->enqueueGradedPreviewRender(*vm);
    ASSERT_TRUE(vm->currentSaveTask);
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return vm->currentSaveTask->isFinished(); }));
    EXPECT_EQ(reloads, 0) << "no project, nothing rendered";

    ASSERT_TRUE(save(*vm, *editing));
    const std::string id = editing->currentProject()->id;
    // Changed after the save and not saved again, so the brightness checked below must come from
    // the edit as it stands in the editor.
    vm->renderController().filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        record.value.get<SliderConfig>()->currentValue = 1.0;
    });
    // The split view is switched on to prove that it stays out of the preview. Were it drawn, one
    // side of the picture would be ungraded.
    SplitMaskConfiguration split = vm->renderController().splitMaskConfig();
    split.enabled = true;
    vm->renderController().setSplitMaskConfig(split);

    std::vector<int> finished;
    editing->enqueueGradedPreviewRender(*vm);
    // Kept here because the next request puts its own task in currentSaveTask.
    auto first = vm->currentSaveTask;
    editing->enqueueGradedPreviewRender(*vm);
    auto second = vm->currentSaveTask;
    ASSERT_NE(first, second);
    first->whenFinished([&] {
        finished.push_back(1);
        EXPECT_FALSE(second->isFinished()) << "the second starts after the first";
    });
    second->whenFinished([&] { finished.push_back(2); });
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return second->isFinished(); }));
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
    const auto preview = folder(id) / "preview.jpg";
    ASSERT_TRUE(fs::exists(preview));
    // 1200 x 900 is scaled by 512/1200 to 512 x 384.
    EXPECT_EQ(imageSize(preview), std::make_pair(512, 384));
    EXPECT_EQ(store.previewURL(id), preview);

    // Graded: brighter than the same photo ungraded, evenly (no split line).
    const PixelBuffer pixels = decoded(preview);
    // Reads the green byte of pixel x in row 192, the middle of 384 rows.
    const auto level = [&](int x) { return pixels.row<std::uint8_t>(192)[4 * x + 1]; };
    // The same ramp at the preview's size stands for the ungraded photo, so levels can be compared
    // at equal positions.
    const PixelBuffer ramp = test::rampBuffer(512, 384);
    // A margin of 20 levels keeps small differences from scaling and JPEG coding from passing for
    // the raised exposure. The columns 100 and 400 lie on either side of the middle, 256.
    EXPECT_GT(level(100), ramp.row<std::uint8_t>(192)[4 * 100 + 1] + 20);
    EXPECT_GT(level(400), ramp.row<std::uint8_t>(192)[4 * 400 + 1] + 20);

    // A save removes the old preview; without a render context none comes.
    auto contextless = makeEditor({photoMedium()}, false);
    contextless->currentProject = id;
    auto contextlessEditing = makeEditing();
    ASSERT_TRUE(save(*vm, *editing));
    EXPECT_FALSE(fs::exists(preview));
    // Gives this ProjectEditing a current project. Otherwise the missing project, not the missing
    // render context, could explain why no preview appears.
    restore(*contextless, *contextlessEditing, *editing->currentProject());
    contextlessEditing->enqueueGradedPreviewRender(*contextless);
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return contextless->currentSaveTask->isFinished(); }));
    EXPECT_FALSE(fs::exists(preview));
}

// A graded preview request ends once the project list has been reloaded
// with it, so the next request (and whoever waits for the chain) follows
// the new list.
TEST_F(ProjectEditingTest, AGradedPreviewEndsAfterTheListReloads) {
    auto vm = readyEditor({photoMedium()});
    ASSERT_TRUE(save(*vm, *editing));
    // Taken after the save, which has already asked for a reload of its own.
    const int reloadsBefore = reloads;
    // Set only after the save, so that just the reload of the preview request is held.
    holdReloads = true;
    editing->enqueueGradedPreviewRender(*vm);
    const auto task = vm->currentSaveTask;
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return reloads > reloadsBefore; }));
    // Runs whatever else is ready, so that a task which did not wait for the answer would have
    // finished by now and be caught below.
    dispatcher->runReady();
    ASSERT_EQ(heldReloads.size(), 1u) << "the request waits for the reload";
    EXPECT_FALSE(task->isFinished());
    // Answers the held reload; the task may end only now.
    heldReloads.front()();
    EXPECT_TRUE(pumpUntil(*dispatcher, [&] { return task->isFinished(); }));
}

// A video saved at 12.5 s reopens there, and its preview is that frame.
TEST_F(ProjectEditingTest, AVideoReopensAtItsPlayhead) {
    Medium clip;
    clip.id = "clip";
    clip.url = test::writeClip(dir / "clip.mp4", 160, 96, 420);
    clip.mediaType = Medium::MediaType::video;
    clip.ext = "mp4";
    // The preview picture has the size of the clip's frames and one flat colour.
    clip.photo = Image::constantColor(Color{0.2, 0.2, 0.2, 1})->cropped(Rect{0, 0, 160, 96});
    auto vm = readyEditor({clip});
    bool sought = false;
    // An exact seek is asked for because the saved time is compared with 12.5 to within 0.05
    // seconds.
    vm->videoPlayer()->seek(12.5, SeekTolerance::exact(), [&](bool) { sought = true; });
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return sought; }));
    ASSERT_TRUE(save(*vm, *editing));
    const SavedProjectValue saved = *editing->currentProject();
    EXPECT_EQ(saved.mediaType, ProjectMediaType::video);
    ASSERT_TRUE(saved.lastPlaybackTimeSeconds);
    EXPECT_NEAR(*saved.lastPlaybackTimeSeconds, 12.5, 0.05);
    editing->enqueueGradedPreviewRender(*vm);
    ASSERT_TRUE(pumpUntil(*dispatcher, [&] { return vm->currentSaveTask->isFinished(); }));
    // 160 x 96 is below the limit of 512, so the frame keeps its size.
    EXPECT_EQ(imageSize(folder(saved.id) / "preview.jpg"), std::make_pair(160, 96));

    auto reopened = readyEditor({clip});
    // The temporary ProjectEditing lives until the end of this statement. That is long enough,
    // because restore() pumps until the completion has run before it returns.
    restore(*reopened, *makeEditing(), saved);
    EXPECT_NEAR(reopened->videoPlayer()->currentTime(), 12.5, 0.05);
}

} // namespace
} // namespace velisto
