#include "Platform/Media/AudioWaveform.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Views/AudioWaveformViewModel.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace velisto {
namespace {

constexpr int kRate = 8000;

// One second of 16-bit mono PCM: a square wave of 0.5 for the first half and
// 0.25 for the second, so the root-mean-square level of a bar is its amplitude.
std::filesystem::path writeSteppedWav(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + kRate * 2);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(kRate * 2);
    for (int i = 0; i < kRate; ++i) {
        const double amplitude = i < kRate / 2 ? 0.5 : 0.25;
        put16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround((i % 2 ? -1 : 1) * amplitude * 32767))));
    }
    return path;
}

// A one-second 64 x 64 H.264 MP4 whose AAC sound is a 440 Hz tone fading in
// from silence to 0.8, so its bars rise from left to right.
std::filesystem::path writeFadeInClip(const std::filesystem::path& path) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = 64;
    settings.height = 64;
    settings.frameRateNumerator = 10;
    settings.encoderPreset = "ultrafast";
    settings.audio.mode = AudioMode::Samples;
    settings.audio.sampleRate = 44100;
    settings.audio.channels = 1;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer) << writer.error().detail;
    if (!writer)
        return path;
    auto frame = PixelBuffer::make(PixelFormat::RGBA8, 64, 64);
    std::vector<float> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = static_cast<double>(i) / 44100.0;
        tone[i] = static_cast<float>(0.8 * t * std::sin(2 * std::numbers::pi * 440 * t));
    }
    EXPECT_TRUE(writer->appendAudio({tone}));
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(writer->appendFrame(*frame));
    auto finished = writer->finish();
    EXPECT_TRUE(finished) << finished.error().detail;
    return path;
}

QUrl urlOf(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

// Runs the loader's results through the Qt event loop, as in the app, with an
// empty waveform cache so every test reads its files.
class AudioWaveformView : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        WaveformCache::shared().clear();
        const auto dir = test::makeTempDir("waveform");
        m_stepped = writeSteppedWav(dir / "stepped.wav");
        m_fadeIn = writeFadeInClip(dir / "fade-in.mp4");
    }
    void TearDown() override {
        QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }

    std::filesystem::path m_stepped;
    std::filesystem::path m_fadeIn;
};

// Lossy AAC smears the tone's abrupt end, so only the trend is checked: the
// last quarter of the bars is far louder than the first.
void expectRising(const QList<qreal>& bars) {
    ASSERT_GE(bars.size(), 8);
    const qsizetype quarter = bars.size() / 4;
    double first = 0;
    double last = 0;
    for (qsizetype i = 0; i < quarter; ++i) {
        first += bars[i];
        last += bars[bars.size() - 1 - i];
    }
    EXPECT_LT(bars.front(), 0.1);
    EXPECT_GT(last, 3 * first);
    EXPECT_LT(last / quarter, 0.8);
}

TEST_F(AudioWaveformView, LoadsWhenShownAndReloadsOnFileAndCountChange) {
    AudioWaveformViewModel vm;
    QSignalSpy changed(&vm, &AudioWaveformViewModel::waveFormChanged);
    vm.setAudioUrl(urlOf(m_stepped));
    vm.setNumberOfViews(8);
    EXPECT_FALSE(vm.isLoading());
    EXPECT_TRUE(vm.waveForm().isEmpty()) << "nothing loads before the view is shown";

    vm.load();
    EXPECT_TRUE(vm.isLoading());
    ASSERT_TRUE(waitFor([&] { return !vm.isLoading(); }));
    ASSERT_EQ(vm.waveForm().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(vm.waveForm()[i], i < 4 ? 0.5 : 0.25, 1e-3) << "bar " << i;
    EXPECT_FALSE(vm.loadFailed());

    // A new count reuses the samples already read: no second load.
    vm.setNumberOfViews(2);
    EXPECT_FALSE(vm.isLoading());
    ASSERT_EQ(vm.waveForm().size(), 2);
    EXPECT_NEAR(vm.waveForm()[0], 0.5, 1e-3);
    EXPECT_NEAR(vm.waveForm()[1], 0.25, 1e-3);

    // A new file drops the old bars at once and loads its own.
    vm.setNumberOfViews(16);
    vm.setAudioUrl(urlOf(m_fadeIn));
    ASSERT_TRUE(waitFor([&] { return !vm.isLoading() && vm.waveForm().size() == 16; }));
    expectRising(vm.waveForm());

    // Back to the first file at that count: shown from the cache at once.
    const int before = changed.count();
    vm.setNumberOfViews(8);
    vm.setAudioUrl(urlOf(m_stepped));
    EXPECT_FALSE(vm.isLoading());
    ASSERT_EQ(vm.waveForm().size(), 8);
    EXPECT_NEAR(vm.waveForm()[0], 0.5, 1e-3);
    EXPECT_GT(changed.count(), before);
}

TEST_F(AudioWaveformView, UnreadableOrForeignUrlsShowNothingAndFail) {
    const auto garbage = test::makeTempDir("bad") / "not-audio.wav";
    std::ofstream(garbage) << "this is not a sound file";
    const struct {
        const char* name;
        QUrl url;
    } cases[] = {
        {"missing file", urlOf(test::makeTempDir("gone") / "missing.wav")},
        {"not a media file", urlOf(garbage)},
        {"network URL", QUrl("https://example.com/sound.wav")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWaveformViewModel vm;
        vm.setNumberOfViews(8);
        vm.load();
        vm.setAudioUrl(urlOf(m_stepped));
        ASSERT_TRUE(waitFor([&] { return vm.waveForm().size() == 8; }));

        vm.setAudioUrl(c.url);
        ASSERT_TRUE(waitFor([&] { return vm.loadFailed(); }));
        EXPECT_FALSE(vm.isLoading());
        EXPECT_TRUE(vm.waveForm().isEmpty()) << "the old file's bars must not stay";

        // The failure belongs to that URL: a good file loads again.
        vm.setAudioUrl(urlOf(m_stepped));
        EXPECT_FALSE(vm.loadFailed());
        EXPECT_EQ(vm.waveForm().size(), 8);
    }
}

// The strip on a dark screen, its file and bar count driven from outside
// like a screen would.
constexpr const char* kScreen = R"(
import QtQuick
import Velisto.TuCommon
Rectangle {
    id: screen
    property url audioUrl
    property int numberOfViews: 40
    color: "#1c1c1e"
    AudioWaveformView {
        objectName: "waveform"
        anchors.centerIn: parent
        audioUrl: screen.audioUrl
        numberOfViews: screen.numberOfViews
        maxHeight: 200
        viewWidth: 8
    }
}
)";

TEST_F(AudioWaveformView, DrawsOneBarPerLevelAndReloadsOnFileChange) {
    QObject* root = load(kScreen, {{"audioUrl", urlOf(m_stepped)}}, {390, 300});
    ASSERT_TRUE(root);
    QQuickItem* strip = findItem("waveform");
    ASSERT_TRUE(strip);
    auto* vm = strip->property("viewModel").value<AudioWaveformViewModel*>();
    ASSERT_TRUE(vm);

    const auto barHeights = [&] {
        std::vector<double> heights;
        while (QQuickItem* bar = findItem("waveformBar" + QString::number(heights.size()), false))
            heights.push_back(bar->height());
        return heights;
    };
    ASSERT_TRUE(waitFor([&] { return barHeights().size() == 40; }));
    waitForFrame(); // the row takes its size from its bars when it is laid out
    std::vector<double> heights = barHeights();
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR(heights[i], i < 20 ? 100 : 50, 0.5) << "bar " << i;
    EXPECT_NEAR(strip->width(), 40 * 8, 1e-9) << "bars touch";
    EXPECT_NEAR(strip->height(), 100, 0.5) << "the strip is as high as its tallest bar";
    screenshot("stepped-40");

    root->setProperty("audioUrl", urlOf(m_fadeIn));
    ASSERT_TRUE(waitFor([&] {
        const auto now = barHeights();
        return !vm->isLoading() && now.size() == 40 && now.front() < 20;
    }));
    heights = barHeights();
    EXPECT_LT(heights.front(), 20);
    EXPECT_GT(heights[35], 80);
    screenshot("fade-in-40");

    root->setProperty("numberOfViews", 12);
    ASSERT_TRUE(waitFor([&] { return barHeights().size() == 12; }));
    screenshot("fade-in-12");
}

} // namespace
} // namespace velisto
