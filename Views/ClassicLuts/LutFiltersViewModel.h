#pragma once

#include "Views/ClassicLuts/LutFiltersList.h"

#include "Platform/ImageCore/PixelBuffer.h"
#include "Services/Luts/Views/LutImageViewViewModel.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace velisto {

class LUTRender;
class VideoControllerViewModel;

// The QML face of the classic panel's LUT list (LutFiltersView): the
// applied rows and the chosen folder's LUTs of the editor, the load marker,
// the editing state and the intensity slider; intents by row. Thumbnails
// are cells rendered through `renderer` over `sample` (the screen's gallery
// model gives both), one cell per LUT path, kept for the model's life.
//
// Main thread. It keeps the editor alive while it exists.
class LutFiltersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel over its editor")
    Q_PROPERTY(bool selected READ selected NOTIFY stateChanged)
    // {rowID, index, displayName, isEditing, path}
    Q_PROPERTY(QVariantList appliedRows READ appliedRows NOTIFY rowsChanged)
    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    // {path, displayName}
    Q_PROPERTY(QVariantList folderLuts READ folderLuts NOTIFY folderChanged)
    Q_PROPERTY(QString loadingLUTID READ loadingLUTID NOTIFY loadingChanged)
    Q_PROPERTY(bool sliderVisible READ sliderVisible NOTIFY rowsChanged)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY rowsChanged)
    Q_PROPERTY(QString editID READ editID NOTIFY rowsChanged)

public:
    LutFiltersViewModel(std::shared_ptr<VideoControllerViewModel> player,
                        std::shared_ptr<LoadedLutsStore> lutsStore, LUTRender* renderer,
                        std::shared_ptr<const PixelBuffer> sample, QObject* parent = nullptr);
    ~LutFiltersViewModel() override;

    LutFiltersList& list() { return m_list; }
    bool selected() const { return m_list.selected(); }
    QVariantList appliedRows() const;
    bool hasFolder() const;
    QString folderName() const;
    QVariantList folderLuts() const;
    QString loadingLUTID() const;
    bool sliderVisible() const { return m_list.sliderVisible(); }
    double sliderValue() const { return m_list.sliderValue(); }
    QString editID() const;

    // The list's first appearance.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE velisto::LutImageViewViewModel* cell(const QString& path);
    // Intents, by position in the folder's LUTs or in `luts`.
    Q_INVOKABLE bool applyFolderLut(int folderIndex);
    Q_INVOKABLE void toggleEditing(int index);
    Q_INVOKABLE void removeLut(int index);
    Q_INVOKABLE void setIntensity(double value);

signals:
    void stateChanged();
    void rowsChanged();
    void folderChanged();
    void loadingChanged();
    // After every intensity change: the host re-renders the preview.
    void changed();
    // Editing started: the host scrolls to the view of this id ("editView").
    void startEdit(const QString& id);
    // The last applied LUT's row, to scroll the applied strip to.
    void scrollToRow(const QString& rowID);

private:
    void scrollToPendingRow();
    std::optional<LutFiltersList::Row> rowAt(int index) const;

    std::shared_ptr<VideoControllerViewModel> m_player;
    std::shared_ptr<LoadedLutsStore> m_lutsStore;
    LUTRender* m_renderer = nullptr;
    std::shared_ptr<const PixelBuffer> m_sample;
    LutFiltersList m_list;
    std::map<std::string, LutImageViewViewModel*> m_cells;
    SubscriptionBag m_subscriptions;
    // The entry id of the newest LUT until its row is there to scroll to.
    std::optional<std::string> m_pendingScroll;
    std::size_t m_rowsWhenSelected = 0;
};

} // namespace velisto
