/*
 * Checks how presets are grouped by category, previewed on the current photo, cached and deleted.
 * The fixture puts a recording loader under the store and builds models whose background jobs run
 * inline, so what stays pending is whatever goes through the dispatcher, and tests pump for it.
 * The usual order is to fill looks or write the presets file, make the store, reload it where
 * loaded presets are needed, then make the model and start it. Tests then compare the groups, the
 * image cache and the reload id, which are the model's visible state.
 */
#include "Services/Presets/PresetsViewModel.h"

#include "Services/Presets/DefaultLooks.h"

#include "PresetsTestSupport.h"

namespace velisto {
namespace {

using test::PresetsTest;

// The id doubles as the name, so a test can tell entries apart by id alone. A look without a
// category ends up in the group with the empty key.
SavedPresetsValue look(const std::string& id, std::optional<std::string> category) {
    SavedPresetsValue preset;
    preset.id = id;
    preset.name = id;
    preset.category = std::move(category);
    preset.isUser = false;
    return preset;
}

// A library whose deletion of one id fails; it records every deletion asked.
class FailingDeleteLoader : public RemoteLutLoader {
public:
    using RemoteLutLoader::RemoteLutLoader;
    // The one id that is refused; other ids go on to the real deletion.
    std::string failing;
    // Kept in call order and filled before the outcome is decided, so a refused id appears here
    // too.
    std::vector<std::string> asked;
    Expected<void> deletePreset(const std::string& id) override {
        asked.push_back(id);
        if (id == failing)
            return makeError("Test", 1, "The preset could not be deleted.");
        return RemoteLutLoader::deletePreset(id);
    }
};

class PresetsViewModelTest : public PresetsTest {
protected:
    void SetUp() override {
        PresetsTest::SetUp();
        RemoteLutLoaderOptions options;
        // The lambda reads looks when it is called, so a test may fill looks after SetUp as long
        // as it does so before the load.
        options.builtInPresets = [this] { return looks; };
        auto loader = std::make_unique<FailingDeleteLoader>(options);
        // The raw pointer has to be taken before the move. It does not own the loader and is valid
        // only while m_loader keeps this object.
        failingLoader = loader.get();
        m_loader = std::move(loader);
    }
    // Makes the store if the test has not done so, but does not load it: a test that needs presets
    // at once calls reloadStore itself. Without a photo the model gets a flat 40 x 30 picture.
    std::shared_ptr<PresetsViewModel> makeModel(ImagePtr photo = nullptr) {
        if (!m_store)
            makeStore();
        if (!photo)
            photo = Image::fromBuffer(
                std::make_shared<const PixelBuffer>(test::solidBuffer(40, 30, 200, 100, 50)));
        auto model = PresetsViewModel::create(
            nullptr, photo, PresetsViewModel::MediaType::photo,
            PresetsViewModel::Dependencies{
                .store = *m_store,
                .dispatcher = m_dispatcher.get(),
                .runInBackground = [](std::function<void()> job) { job(); },
                .useLegacyHighlightsShadows = [] { return false; },
                .print = [this](const std::string& line) { printed.push_back(line); },
            });
        return model;
    }
    void reloadStore() {
        bool done = false;
        // The result is ignored: done says that the reload has ended, not that it succeeded.
        m_store->reloadPresets([&](Expected<void>) { done = true; });
        ASSERT_TRUE(pump([&] { return done; }));
    }
    std::vector<std::string> keys(const PresetsViewModel& model) {
        std::vector<std::string> result;
        for (const auto& group : model.groupedPresets())
            result.push_back(group.key);
        return result;
    }
    // True means that the completion ran, not that an image was made. A preset that is not listed
    // also completes, and leaves no image.
    bool rendered(PresetsViewModel& model, const SavedPresetsValue& preset) {
        bool done = false;
        model.renderPresetPreview(preset, [&] { done = true; });
        return pump([&] { return done; });
    }

    std::vector<SavedPresetsValue> looks;
    FailingDeleteLoader* failingLoader = nullptr;
    std::vector<std::string> printed;
};

TEST_F(PresetsViewModelTest, GroupsAreSortedByCategoryKeepingTheStoreOrder) {
    // The two categories alternate, so the order within a group can only be right if grouping
    // keeps the incoming order: plain1, plain2 under the empty key and deep1, deep2 under "2Deep
    // V".
    looks = {look("deep1", "2Deep V"), look("plain1", std::nullopt), look("deep2", "2Deep V"),
             look("plain2", std::nullopt)};
    // The saved preset has no category of its own and is shown under "0User Filters". As '0' sorts
    // before '2', that group falls between the empty key and "2Deep V".
    writeText(presetsFile(), R"([{"id":"u1","name":"Mine","filters":{}}])");
    makeStore();
    auto model = makeModel();
    EXPECT_TRUE(model->groupedPresets().empty());
    EXPECT_EQ(model->reloadID(), "");
    reloadStore();
    model->start();
    EXPECT_EQ(keys(*model), (std::vector<std::string>{"", "0User Filters", "2Deep V"}));
    EXPECT_EQ(model->groupedPresets()[0].values[0].id, "plain1");
    EXPECT_EQ(model->groupedPresets()[0].values[1].id, "plain2");
    EXPECT_EQ(model->groupedPresets()[2].values[1].id, "deep2");
    const std::string first = model->reloadID();
    EXPECT_FALSE(first.empty());
    // The presets have not changed, yet the id must: it marks a regrouping, not a difference in
    // content.
    model->reloadGroups();
    EXPECT_NE(model->reloadID(), first);
}

TEST_F(PresetsViewModelTest, AStripStartedBeforeTheFirstLoadShowsItsPresetsWhenItLands) {
    looks = {look("plain1", std::nullopt)};
    makeStore();
    auto model = makeModel();
    model->start();
    EXPECT_TRUE(model->groupedPresets().empty());
    EXPECT_TRUE(pump([&] { return !model->groupedPresets().empty(); }));
    EXPECT_EQ(model->groupedPresets()[0].values[0].id, "plain1");
}

TEST_F(PresetsViewModelTest, TheSourceIsFittedInto300AndUnpremultiplied) {
    struct Case {
        int width, height;
        double fittedWidth, fittedHeight;
    };
    // 4000 x 3000 is scaled by 300/4000 = 0.075 to 300 x 225, and 1000 x 4000 by the same factor
    // to 75 x 300. For 1 x 1000 the factor 0.3 would leave a width of 0.3 pixels, so that size is
    // kept.
    for (const Case c : {Case{4000, 3000, 300, 225}, Case{1000, 4000, 75, 300}, Case{1, 1000, 1, 1000}}) {
        const ImagePtr photo = Image::fromBuffer(
            std::make_shared<const PixelBuffer>(test::solidBuffer(c.width, c.height, 10, 20, 30)));
        const Rect extent = PresetsViewModel::preparedSource(photo)->extent();
        EXPECT_NEAR(extent.width, c.fittedWidth, 1e-6) << c.width << " x " << c.height;
        EXPECT_NEAR(extent.height, c.fittedHeight, 1e-6) << c.width << " x " << c.height;
    }
    // Half-transparent orange, premultiplied in the engine: prepared, its
    // colour is the straight one.
    const ImagePtr translucent =
        Image::fromBuffer(std::make_shared<const PixelBuffer>(test::solidBuffer(4, 4, 255, 128, 0, 128)),
                          BufferImageOptions{.alphaPremultiplied = false});
    const PixelBuffer straight = test::renderFloat(translucent);
    RenderContext context;
    // The buffer is one flat colour, so this corner stands for the whole image whatever size
    // preparing gives it.
    auto prepared = context.renderWorking(PresetsViewModel::preparedSource(translucent), Rect{0, 0, 4, 4});
    ASSERT_TRUE(prepared);
    const float* pixel = prepared->row<float>(0);
    const float* expected = straight.row<float>(0);
    // Alpha is 128/255, about 0.5. A colour still multiplied by it would read about half the
    // expected red, far outside the tolerance.
    EXPECT_NEAR(pixel[0], expected[0], 1e-3);
    EXPECT_NEAR(pixel[3], expected[3], 1e-3);
    const ImagePtr opaque =
        Image::fromBuffer(std::make_shared<const PixelBuffer>(test::solidBuffer(4, 4, 255, 128, 0)));
    // At alpha 1 the straight and the premultiplied colour are the same, so preparing must leave
    // the green channel as it was.
    auto same = context.renderWorking(PresetsViewModel::preparedSource(opaque), Rect{0, 0, 4, 4});
    auto original = context.renderWorking(opaque, Rect{0, 0, 4, 4});
    EXPECT_NEAR(same->row<float>(0)[1], original->row<float>(0)[1], 1e-6);
}

TEST_F(PresetsViewModelTest, RendersCachesAndRefusesUnlistedPresets) {
    looks = {look("a", "2Deep V"), look("b", "2Deep V")};
    looks[1].filters.exposure.value = 1;
    makeStore();
    reloadStore();
    auto model = makeModel();
    model->start();
    ASSERT_TRUE(rendered(*model, looks[1]));
    ASSERT_EQ(model->images().count("b"), 1u);
    const ImagePtr preview = model->images().at("b");
    ASSERT_TRUE(preview);
    // This compares pointers: the group entry shares the cached image instead of holding another
    // render.
    EXPECT_EQ(model->groupedPresets()[0].values[1].image, preview);
    // Small photos are enlarged too: 40 x 30 times 7.5 gives 300 x 225.
    EXPECT_NEAR(preview->extent().width, 300, 1e-6) << "40 x 30 fitted into 300 x 300";

    model->reloadGroups();
    EXPECT_EQ(model->groupedPresets()[0].values[1].image, preview) << "regrouping keeps cached previews";
    ASSERT_TRUE(rendered(*model, looks[1]));
    EXPECT_EQ(model->images().at("b"), preview) << "a cached preset is not rendered again";

    // The id is unknown to the store. The completion must still run, or a caller would wait for
    // ever; the outcome is a printed line and no cache entry.
    auto unlisted = look("zzz", "2Deep V");
    ASSERT_TRUE(rendered(*model, unlisted));
    EXPECT_EQ(printed, (std::vector<std::string>{"no save zzz"}));
    EXPECT_EQ(model->images().count("zzz"), 0u);
}

TEST_F(PresetsViewModelTest, UpdateBeforeAndAfterStart) {
    looks = {look("a", "2Deep V")};
    makeStore();
    reloadStore();
    auto model = makeModel();
    const ImagePtr second =
        Image::fromBuffer(std::make_shared<const PixelBuffer>(test::solidBuffer(600, 300, 1, 2, 3)));
    // start() has not been called, so update must itself start the model, create a render context
    // in place of the null one and build the groups.
    model->update(second, nullptr, PresetsViewModel::MediaType::video);
    EXPECT_TRUE(model->started());
    EXPECT_TRUE(model->renderContext());
    EXPECT_EQ(model->sourceImageUIImage(), second);
    EXPECT_EQ(model->destinationMediaType(), PresetsViewModel::MediaType::video);
    // sourceImageUIImage keeps the picture as given, while sourceImage is the fitted one: 600 x
    // 300 becomes 300 x 150.
    EXPECT_NEAR(model->sourceImage()->extent().width, 300, 1e-6);
    EXPECT_EQ(keys(*model), (std::vector<std::string>{"2Deep V"}));

    ASSERT_TRUE(rendered(*model, looks[0]));
    const auto context = model->renderContext();
    const std::string before = model->reloadID();
    // Even with the same picture, an update empties the preview cache and regroups.
    model->update(second, nullptr, PresetsViewModel::MediaType::photo);
    EXPECT_EQ(model->renderContext(), context) << "no context given: the old one stays";
    EXPECT_TRUE(model->images().empty());
    EXPECT_NE(model->reloadID(), before);
    EXPECT_FALSE(model->groupedPresets()[0].values[0].image);
}

TEST_F(PresetsViewModelTest, DeletingStopsAtTheFirstFailure) {
    writeText(presetsFile(),
              R"([{"id":"u1","name":"One","filters":{}},{"id":"u2","name":"Two","filters":{}}])");
    makeStore();
    auto model = makeModel();
    failingLoader->failing = "u1";
    // Two levels: an empty optional means that the callback has not run, and an Expected holding
    // an error means that it ran and reported a failure.
    std::optional<Expected<void>> result;
    model->deletePresets({"u1", "u2"}, [&](Expected<void> r) { result = r; });
    ASSERT_TRUE(pump([&] { return result.has_value(); }));
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->error().description, "The preset could not be deleted.");
    EXPECT_EQ(failingLoader->asked, (std::vector<std::string>{"u1"}));
    // Both entries remain: u1 was refused before the real deletion, and u2 was not reached.
    EXPECT_EQ(readJson(presetsFile()).size(), 2u);
}

TEST_F(PresetsViewModelTest, APresetDeletedMidRenderChangesNoGroup) {
    writeText(presetsFile(),
              R"([{"id":"u1","name":"One","filters":{}},{"id":"u2","name":"Two","filters":{}}])");
    makeStore();
    reloadStore();
    auto model = makeModel();
    model->start();
    // A copy, because the groups it comes from are rebuilt before the render is applied.
    const SavedPresetsValue doomed = model->groupedPresets()[0].values[0].preset;
    bool done = false;
    model->renderPresetPreview(doomed, [&] { done = true; });
    // The apply waits for the main thread; meanwhile the preset goes.
    ASSERT_TRUE(m_loader->deletePreset("u1"));
    reloadStore();
    model->reloadGroups();
    const auto groupsBefore = model->groupedPresets().size();
    ASSERT_TRUE(pump([&] { return done; }));
    EXPECT_EQ(model->images().count("u1"), 1u);
    ASSERT_EQ(model->groupedPresets().size(), groupsBefore);
    ASSERT_EQ(model->groupedPresets()[0].values.size(), 1u);
    EXPECT_EQ(model->groupedPresets()[0].values[0].id, "u2");
    // u2 now stands at index 0, where u1 stood when its render began. An apply that went by the
    // old position would give u2 the picture of u1.
    EXPECT_FALSE(model->groupedPresets()[0].values[0].image);
}

} // namespace
} // namespace velisto
