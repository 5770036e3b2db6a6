#pragma once

// The presets content of the compact editor's bottom tool bar: the strip of
// saved presets with previews rendered from the medium being edited. A tap
// applies the preset to the edit (posted, so the tap returns at once);
// "Update Using Current" overwrites the preset with the current edit. While
// the section is shown, every mask change event becomes one undo step (one
// per event id, however many listeners hear it) and re-renders the preview.
//
// The screen owns the presets model; the section prepares it once, when it
// first comes on screen: a model that already has a render context is used
// unchanged, otherwise it gets the current medium's photo, the editor's
// render context and the medium's type.
//
// Threads: main thread. Holds the editor weakly: once it is gone the
// section's actions do nothing.

#include "Services/Presets/PresetsViewModel.h"
#include "Services/Presets/Views/PresetsStripModel.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

class MainDispatcher;
class VelistoStore;
class VideoControllerViewModel;

// Hands the model the editor's current medium unless it already has a
// render context; true when it did.
bool preparePresetsModel(PresetsViewModel& model, const VideoControllerViewModel& player);

class EditorPresetsSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact editor over its presets model")
    Q_PROPERTY(velisto::PresetsStripModel* strip READ strip CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    EditorPresetsSectionModel(std::weak_ptr<VideoControllerViewModel> player,
                              std::shared_ptr<PresetsViewModel> presets, VelistoStore& store,
                              MainDispatcher& dispatcher, QObject* parent = nullptr);
    ~EditorPresetsSectionModel() override;

    PresetsStripModel* strip() const { return m_strip.get(); }
    bool shown() const { return m_shown; }

    // The section came on screen: prepares the model (the first time only),
    // highlights the preset of the newest history entry and starts hearing
    // mask changes.
    Q_INVOKABLE void appeared();
    // It left the screen: mask changes are no longer heard here.
    Q_INVOKABLE void disappeared();

signals:
    void shownChanged();

private:
    void showLastSelectedPreset();

    std::weak_ptr<VideoControllerViewModel> m_player;
    std::shared_ptr<PresetsViewModel> m_presets;
    std::unique_ptr<PresetsStripModel> m_strip;
    bool m_prepared = false;
    bool m_shown = false;
    Subscription m_maskChanges;
    Subscription m_playerChanges;
};

} // namespace velisto
