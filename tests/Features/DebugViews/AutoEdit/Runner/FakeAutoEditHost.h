/*
 * Stands in for the editor so that an auto edit run can be driven and inspected without a screen.
 * Getters return public fields that tests fill in, while setters and requests update those fields
 * and append to one log, stamped with the virtual time. Split masks, renders and the before/after
 * mode also go on to a real RenderController that shares the host's dispatcher. Time moves only
 * when the test advances that dispatcher, which also delivers the completion of a seek. The bottom
 * bar at the end writes into the same log, so its calls can be ordered against the host's.
 */
#pragma once

// An AutoEditHost for tests: a real RenderController (ungraded renders, the
// process-wide mask registry), media, flags and a player simulated in
// fields, and a log of every write and request with its virtual time
// (seconds on the dispatcher clock since the host was made).
//
//   auto dispatcher = std::make_shared<ManualDispatcher>();
//   setMainDispatcher(dispatcher);                 // the controller posts too
//   auto host = std::make_shared<FakeAutoEditHost>(dispatcher);
//   host->media = {FakeAutoEditHost::photo()};     // or video()
//   auto runner = LiveAutoEditRunner::create(host);
//   runner->runAutoEdit(presets, configuration);
//   dispatcher->advance(std::chrono::seconds(60));
//   host->writesOf("currentEvent");                // {time, value} in order
//
// Header only; colleagues' tests include it.

#include "Features/DebugViews/AutoEdit/Runner/AutoEditHost.h"

#include "TuCommon/ManualDispatcher.h"

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace velisto::test {

class FakeAutoEditHost : public AutoEditHost {
public:
    // One log entry. Values are kept as text, so flags read "true" or "false" and an unset
    // optional reads "nil".
    struct Write {
        double time = 0;
        std::string name;
        std::string value;
    };

    // The start time is read through m_dispatcher because manual has already been moved from. This
    // works because members are initialized in the order they are declared, so m_dispatcher and
    // the public fields are ready before the controller is built.
    explicit FakeAutoEditHost(std::shared_ptr<ManualDispatcher> manual)
        : m_dispatcher(std::move(manual)), m_start(m_dispatcher->now()),
          m_controller(std::make_unique<RenderController>(controllerDependencies())) {}

    // ---- What tests set -------------------------------------------------------
    bool alive = true;
    RenderPipelineType pipeline = RenderPipelineType::version2;
    std::vector<Medium> media;
    int index = 0;
    ImagePtr originalImage;
    ImagePtr editedImage;
    ImagePtr futureImage;
    // Starts as an empty image, unlike the other images, which start as null.
    ImagePtr previewImage = Image::empty();
    double mediaDuration = 0;
    bool hdr = false;
    bool hdrOn = false;
    ColorSpaceType space = ColorSpaceType::sRGB;
    std::optional<std::filesystem::path> url;
    std::shared_ptr<LoadedLutsStore> luts;
    bool hasPlayer = false;
    double time = 0;
    double rate = 0;
    std::shared_ptr<CompactBottomBar> bar;
    bool recorderAvailable = true;
    // Run flags, as the editor holds them.
    bool running = false;
    bool recording = false;
    std::optional<std::string> event;
    std::optional<std::string> badge;
    bool hideUI = false;
    bool showingControls = true;
    EditorLayoutType layout = EditorLayoutType::regular;
    std::vector<std::string> selectedColorGradeIDs;

    // ---- What tests read -----------------------------------------------------------
    std::vector<Write> writes;
    // Holds the full configurations next to their text form in writes, for tests that compare
    // single fields or times.
    std::vector<std::pair<double, SplitMaskConfiguration>> splitWrites;

    double now() const { return std::chrono::duration<double>(m_dispatcher->now() - m_start).count(); }
    void record(std::string name, std::string value = {}) {
        writes.push_back({now(), std::move(name), std::move(value)});
    }
    // Returns copies in the order they were logged, so the result stays valid and unchanged while
    // the run goes on writing.
    std::vector<Write> writesOf(const std::string& name) const {
        std::vector<Write> found;
        for (const Write& write : writes)
            if (write.name == name)
                found.push_back(write);
        return found;
    }
    std::size_t count(const std::string& name) const { return writesOf(name).size(); }
    static Medium photo() {
        Medium medium;
        medium.id = "photo";
        medium.mediaType = Medium::MediaType::photo;
        return medium;
    }
    static Medium video() {
        Medium medium;
        medium.id = "video";
        medium.mediaType = Medium::MediaType::video;
        return medium;
    }
    // A small opaque still, for photo runs.
    static ImagePtr still() {
        // The crop gives the constant colour a small, known extent of 8 by 8.
        return Image::constantColor(Color{0.5, 0.4, 0.3, 1})->cropped(Rect{0, 0, 8, 8});
    }
    // A photo open with its still, or a paused video with a player.
    void openPhoto() {
        // Player and duration are left alone, so a host that had a video open before still reports
        // them.
        media = {photo()};
        index = 0;
        originalImage = still();
        editedImage = originalImage;
    }
    void openVideo(double seconds = 10) {
        // The url stays as it was; a run that reads the file itself needs the test to set one, as
        // the render tests do.
        media = {video()};
        index = 0;
        originalImage = nullptr;
        hasPlayer = true;
        mediaDuration = seconds;
    }

    // ---- AutoEditHost -----------------------------------------------------------------
    bool isAlive() const override { return alive; }
    MainDispatcher& dispatcher() override { return *m_dispatcher; }
    RenderPipelineType renderPipelineType() const override { return pipeline; }
    // Null when the index lies outside the list, so clearing media is enough to stand for an empty
    // editor: index 0 is not below size 0. The pointer leads into media and is valid only until
    // that vector changes.
    const Medium* currentMedium() const override {
        return index >= 0 && index < static_cast<int>(media.size()) ? &media[static_cast<std::size_t>(index)]
                                                                    : nullptr;
    }
    ImagePtr inputOriginalImage() const override { return originalImage; }
    ImagePtr inputEdited() const override { return editedImage; }
    void setInputEdited(ImagePtr image) override {
        // The log notes only that a write happened; the image itself is read from the field, which
        // holds the latest one.
        editedImage = std::move(image);
        record("inputEdited");
    }
    void setFutureEditImageForSlider(ImagePtr image) override {
        futureImage = std::move(image);
        record("futureEditImageForSlider");
    }
    ImagePtr inputPreviewImage() const override { return previewImage; }
    double duration() const override { return mediaDuration; }
    bool isHDR() const override { return hdr; }
    bool useHDR() const override { return hdrOn; }
    ColorSpaceType colorSpace() const override { return space; }
    std::optional<std::filesystem::path> videoURL() const override { return url; }
    std::shared_ptr<LoadedLutsStore> lutsStore() const override { return luts; }

    bool runningBeforeAfterVideo() const override { return running; }
    void setRunningBeforeAfterVideo(bool on) override { set(running, on, "runningBeforeAfterVideo"); }
    bool screenRecording() const override { return recording; }
    void setScreenRecording(bool on) override { set(recording, on, "screenRecording"); }
    std::optional<std::string> currentEvent() const override { return event; }
    void setCurrentEvent(std::optional<std::string> value) override {
        // The field is set before the entry is logged, and a write of the same value is logged
        // again, so tests see each call and not just each change.
        event = value;
        record("currentEvent", value ? *value : "nil");
    }
    std::optional<std::string> currentAutoEditBadge() const override { return badge; }
    void setCurrentAutoEditBadge(std::optional<std::string> value) override {
        badge = value;
        record("currentAutoEditBadge", value ? *value : "nil");
    }
    bool hideUIForAutoRun() const override { return hideUI; }
    void setHideUIForAutoRun(bool on) override { set(hideUI, on, "hideUIForAutoRun"); }
    bool isShowingControls() const override { return showingControls; }
    void setIsShowingControls(bool on) override { set(showingControls, on, "isShowingControls"); }
    EditorLayoutType layoutState() const override { return layout; }
    void setLayoutState(EditorLayoutType value) override {
        layout = value;
        // Indexed by the enum's number, so the order must match EditorLayoutType, and a new layout
        // needs a name here before it can be logged.
        static constexpr const char* names[] = {"regular", "filters", "fullscreen", "masks"};
        record("layoutState", names[static_cast<int>(value)]);
    }
    void appendSelectedColorGradeID(const std::string& id) override {
        selectedColorGradeIDs.push_back(id);
        record("selectedColorGradeID", id);
    }

    RenderController& renderController() override { return *m_controller; }
    void setSplitMaskConfig(const SplitMaskConfiguration& config) override {
        // Each call is kept as a structure, logged as text and then passed on, so renders made by
        // the controller afterwards use the new split.
        splitWrites.emplace_back(now(), config);
        std::ostringstream text;
        text << "enabled=" << config.enabled << " position=" << config.position
             << " ignored=" << config.ignored << " showDivider=" << config.showDivider
             << " dividerWidth=" << config.dividerWidth;
        record("split", text.str());
        m_controller->setSplitMaskConfig(config);
    }
    void setInBeforeAfterVideoMode(bool on) override {
        // The host has no field for this mode; the log and the controller are the places where it
        // shows.
        record("inBeforeAfterVideoMode", on ? "true" : "false");
        m_controller->setInBeforeAfterVideoMode(on);
    }
    ImagePtr render(const ImagePtr& source, bool ignoringSplit) override {
        // Logged before rendering, so a request is counted even if the controller returns no
        // image.
        record("render", ignoringSplit ? "ignoringSplit" : "withSplit");
        return m_controller->render(source, std::nullopt, ignoringSplit);
    }

    // This and the next three requests are only logged. Nothing is redrawn, so a test checks that
    // a run asked for the right refresh, not its result.
    void refreshPreview(bool force) override { record("refreshPreview", force ? "force" : "debounced"); }
    void requestStillRender() override { record("requestStillRender"); }
    void redrawPausedVideoFrame() override { record("redrawPausedVideoFrame"); }
    void followEditWhilePlaying() override { record("followEditWhilePlaying"); }

    bool hasVideoPlayer() const override { return hasPlayer; }
    double playerTime() const override { return time; }
    double playerRate() const override { return rate; }
    void play() override {
        // Only the rate changes. The player's time does not advance with the dispatcher's clock;
        // it moves on a seek or when a test sets it.
        rate = 1;
        record("play");
    }
    void pause() override {
        rate = 0;
        record("pause");
    }
    void seek(double seconds, std::function<void(bool)> done) override {
        record("seek", std::to_string(seconds));
        // The new time is visible at once, but the completion is posted, so code that waits for it
        // resumes only when the dispatcher runs. The posted callback does not capture the host and
        // reports success in each case.
        time = seconds;
        m_dispatcher->post([done = std::move(done)] {
            // Calling an empty std::function would throw, so a seek without a completion is
            // allowed for here.
            if (done)
                done(true);
        });
    }

    std::shared_ptr<CompactBottomBar> bottomBar() const override { return bar; }
    void scrollToGroup(const std::string& raw) override { record("scrollToGroup", raw); }
    void scrollToFilterType(const std::string& raw) override { record("scrollToFilterType", raw); }
    void scrollToFilter(const std::string& id) override { record("scrollToFilter", id); }
    void showPrimariesWheel(PrimariesWheelKind kind) override {
        record("primariesWheel", std::string(rawValue(kind)));
    }
    void showColorSeparationSection(ColorSeparationFilterSection section) override {
        record("colorSeparationSection", std::to_string(static_cast<int>(section)));
    }

    MainTask<std::expected<void, Error>> startScreenRecording() override {
        // The request is logged before availability is checked, so a refused start still counts as
        // one request while the screenRecording flag gets no write.
        record("startScreenRecording");
        if (!recorderAvailable) {
            Error error;
            error.domain = "ScreenRecording";
            error.code = 1;
            error.description = "Screen recording is not available";
            co_return std::unexpected(std::move(error));
        }
        setScreenRecording(true);
        co_return std::expected<void, Error>{};
    }
    MainTask<> stopScreenRecording() override {
        record("stopScreenRecording");
        // The flag is cleared only if it was set, so after a failed start the stop request is
        // logged without a matching flag write.
        if (recording)
            setScreenRecording(false);
        co_return;
    }
    void showRunError(const std::string& title, const std::string& message) override {
        // Title and message are joined by a colon and a space, as in "Video Required: Phased video
        // currently supports videos only.", and tests compare that whole text.
        record("runError", title + ": " + message);
    }
    void shareFiles(std::vector<std::filesystem::path> files) override {
        std::string list;
        // Several paths are joined by semicolons, as in "a.mp4;b.mp4". A single file gives just
        // its path, so a test can turn the value back into a path directly.
        for (const auto& file : files)
            list += (list.empty() ? "" : ";") + file.string();
        record("share", list);
    }

private:
    RenderController::Dependencies controllerDependencies() {
        RenderController::Dependencies dependencies;
        // Reads the field at each call, so a test may change pipeline after the host is made. The
        // lambda holds this, so the host must stay at its address while the controller lives.
        dependencies.renderPipelineContext = [this] { return pipeline; };
        dependencies.dispatcher = m_dispatcher.get();
        return dependencies;
    }
    // Logs even when the value does not change, so counts reflect the calls a run makes.
    void set(bool& field, bool on, const char* name) {
        field = on;
        record(name, on ? "true" : "false");
    }

    // The order of these three matters: the start time and the controller are built from the
    // dispatcher, and the controller, which holds a raw pointer to it, is destroyed first.
    std::shared_ptr<ManualDispatcher> m_dispatcher;
    Clock::time_point m_start;
    std::unique_ptr<RenderController> m_controller;
};

// A bottom bar that logs what a run asks of it into the host's writes.
class RecordingBottomBar : public CompactBottomBar {
public:
    // Keeps a plain reference, so the host must outlive each use of the bar.
    explicit RecordingBottomBar(FakeAutoEditHost& host) : m_host(host) {}
    void closePanel() override { m_host.record("closePanel"); }
    void openSliderGroup(SliderGroup group) override {
        m_host.record("openSliderGroup", std::string(rawValue(group)));
    }
    void selectPanel(const std::string& panelID, std::function<void()> done) override {
        m_host.record("selectPanel", panelID);
        // The completion runs inside the call, right after the entry is logged, unlike a seek, so
        // a run waiting for the panel needs no advance of the clock.
        if (done)
            done();
    }

private:
    FakeAutoEditHost& m_host;
};

} // namespace velisto::test
