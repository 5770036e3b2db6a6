/*
 * Encodes solid-colour clips and loads a clip into a Player, polling until its status leaves
 * Unknown. A player that fails to load or runs out of time fails the expectation but is still
 * returned to the caller.
 */
#pragma once

// Generated clips and a player made ready for the playback tests.

#include "EditorTestSupport.h"
#include "Platform/Media/Player.h"
#include "Platform/Media/VideoWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace velisto::test {

// A small H.264 clip of `frames` frames at `fps`.
inline std::filesystem::path writeClipAt(const std::filesystem::path& path, int fps, int frames) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = 64;
    settings.height = 48;
    settings.frameRateNumerator = fps;
    settings.encoderPreset = "ultrafast";
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer);
    // The first colour value steps by 7 and wraps, so neighbouring frames differ: frame 36 gets
    // 252 and frame 37 gets 3.
    for (int i = 0; i < frames; ++i)
        EXPECT_TRUE(writer->appendFrame(solidBuffer(64, 48, i * 7 % 256, 80, 80)));
    EXPECT_TRUE(writer->finish());
    return path;
}

inline std::shared_ptr<Player> readyPlayer(const std::filesystem::path& path) {
    auto player = std::make_shared<Player>();
    player->replaceItem(path);
    // Bounds the wait, so an item that never loads fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (player->status() == PlayerStatus::Unknown && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(player->status(), PlayerStatus::ReadyToPlay);
    return player;
}

} // namespace velisto::test
