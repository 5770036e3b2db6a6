#pragma once

// What the editor screens' UI tests open an editor with: a generated clip
// as a batch medium, and an editor host over a batch with the app's store,
// as the dashboard makes one.

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Telemetry/NotificationCenter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace velisto::test {

// "clip.mp4" of `frames` frames in `dir`, with a grey picker picture.
inline VSModels::PhotoPickerModel clipMedium(const std::filesystem::path& dir, int width, int height,
                                             int frames) {
    VSModels::PhotoPickerModel m;
    m.id = "clip";
    m.url = writeClip(dir / "clip.mp4", width, height, frames);
    m.mediaType = VSModels::PhotoPickerModel::MediaType::video;
    m.ext = "mp4";
    m.photo = Image::constantColor(Color{0.2f, 0.2f, 0.2f, 1})->cropped(Rect{0, 0, 160, 96});
    return m;
}

inline Expected<std::unique_ptr<EditorHost>> makeEditorHost(std::vector<VSModels::PhotoPickerModel> items,
                                                            NotificationCenter& notifications,
                                                            bool useCompactUI) {
    return EditorHost::create(
        {.id = "selection", .items = std::move(items)},
        EditorHost::Dependencies{
            .store = &VelistoStore::shared(),
            .projectStore = &VelistoStore::shared().projectStore(),
            .notifications = &notifications,
            .useCompactUI = [useCompactUI] { return useCompactUI; },
            .projectsEnabled = [] { return true; },
            .requestAddOnlyAuthorization =
                [](std::function<void()> answered) { std::thread(std::move(answered)).join(); },
        });
}

} // namespace velisto::test
