#pragma once

#include "Platform/UI/NamedShareFile.h"
#include "Platform/UI/ShareService.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Luts/Views/LutImageViewViewModel.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velisto {

class LUTRender;
class VelistoStore;

// The model behind a strip of stored LUTs: the LUTs of one display (the
// user's own, the favourites, or one linked folder with its subfolders),
// each paired with the model's preview photo, rendered through `renderer`.
// It renames a LUT (user display only) and removes one (from the
// favourites in that display, from the library otherwise). It reloads
// itself on the store's onReload; it lists nothing until reload() runs.
// Main thread. Derived models replace only the constructor.
class LutGalleryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that shows the strip")
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(QString id READ id NOTIFY itemsChanged)
    Q_PROPERTY(int displayKind READ displayKind NOTIFY displayChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY itemsChanged)
    Q_PROPERTY(bool showCursor READ showCursor WRITE setShowCursor NOTIFY showCursorChanged)
    Q_PROPERTY(bool showRenameAlert READ showRenameAlert WRITE setShowRenameAlert NOTIFY renameChanged)
    Q_PROPERTY(QString renameText READ renameText WRITE setRenameText NOTIFY renameChanged)
    Q_PROPERTY(QSizeF inputImageSize READ inputImageSize NOTIFY itemsChanged)
    // "export" of a card: a copy named after the LUT on the share stand-in,
    // shown while the export holds its copy.
    Q_PROPERTY(bool sharePresented READ sharePresented NOTIFY shareChanged)
    Q_PROPERTY(velisto::ShareService* shareService READ shareService CONSTANT)

public:
    enum class DisplayKind { linkedSource, userLuts, favorites };
    Q_ENUM(DisplayKind)
    struct Display {
        DisplayKind kind = DisplayKind::userLuts;
        std::string sourceID; // linkedSource only
        bool operator==(const Display& other) const {
            return kind == other.kind && (kind != DisplayKind::linkedSource || sourceID == other.sourceID);
        }
    };

    static constexpr const char* kShowCursorKey = "gallery_show_cursor_1";
    static constexpr int kRenameMaxLength = 50;

    LutGalleryViewModel(VelistoStore& store, LUTRender* renderer,
                        std::shared_ptr<const PixelBuffer> inputImage, DefaultsStore& defaults,
                        QObject* parent = nullptr);
    ~LutGalleryViewModel() override;

    // ---- State --------------------------------------------------------------
    const std::vector<VSModels::LUTListValue>& storedLuts() const { return m_storedLuts; }
    QVariantList items() const;
    QString id() const { return m_id; }
    const Display& display() const { return m_display; }
    // Writing the display does not reload.
    void setDisplay(Display display);
    int displayKind() const { return static_cast<int>(m_display.kind); }
    bool showCursor() const { return m_showCursor; }
    void setShowCursor(bool show);
    bool showRenameAlert() const { return m_showRenameAlert; }
    void setShowRenameAlert(bool shown);
    QString renameText() const { return m_renameText; }
    void setRenameText(const QString& text);
    const std::optional<VSModels::LUTListValue>& lutToRename() const { return m_lutToRename; }
    std::optional<VSModels::LUTFolder> linkedFolder() const;
    bool isEmpty() const;
    const std::shared_ptr<const PixelBuffer>& inputImage() const { return m_inputImage; }
    void setInputImage(std::shared_ptr<const PixelBuffer> image) { m_inputImage = std::move(image); }
    QSizeF inputImageSize() const;
    LUTRender* renderer() const { return m_renderer; }

    // ---- Operations -----------------------------------------------------------
    std::vector<LUTValue> lutsForDisplay() const;
    // Queues one rebuild of the list on the main thread and returns; the
    // rebuild takes the display and the store as they are when it runs and
    // gives the strip a new id.
    Q_INVOKABLE void reload();
    void beginRename(const VSModels::LUTListValue& item);
    Q_INVOKABLE void beginRename(int index);
    Q_INVOKABLE void cancelRename();
    // Renames the LUT (user display only), reloads the store, then this
    // list; failures are logged. The rename state is cleared either way.
    Q_INVOKABLE void performRename();
    void removeLut(const std::optional<std::filesystem::path>& url);
    Q_INVOKABLE void removeLut(int index);
    // The cell of an item of the current list (owned by this model until
    // the next reload).
    Q_INVOKABLE velisto::LutImageViewViewModel* cellModel(int index) const;
    // The card's menu entries: {action, title, icon, destructive}, action
    // one of "favorite", "export", "rename", "delete".
    Q_INVOKABLE QVariantList menuEntries(int index) const;
    Q_INVOKABLE void menuAction(int index, const QString& action);
    // Whether Rename may be pressed: some text besides white space.
    Q_INVOKABLE bool canRename() const;
    // The file offered to the share sheet: set by prepareExport, with its
    // temporary copy when that could be made.
    const std::optional<NamedShareFile>& exportURL() const { return m_exportURL; }
    bool sharePresented() const { return m_exportURL && m_exportURL->exportedURL(); }
    ShareService* shareService() { return &m_shareService; }
    // Copies the item's LUT into a share folder of the app's temporary
    // folder, named after the LUT, and offers it; an item without a LUT
    // does nothing.
    void prepareExport(const VSModels::LUTListValue& item);
    // The share sheet closed: removes the temporary copy and forgets the
    // export. Without a copy nothing changes.
    Q_INVOKABLE void clearExport();

    // Card size of the strip: every card `maxImageHeight` high at the
    // photo's aspect ratio, shrunk in proportion (never below
    // `minImageHeight`) until `count` cards fit `containerWidth`.
    static QSizeF cardSize(QSizeF photo, int count, std::optional<double> containerWidth, double spacing,
                           double maxImageHeight, double minImageHeight);
    Q_INVOKABLE QSizeF cardSize(double containerWidth, double spacing, double maxImageHeight,
                                double minImageHeight) const;

signals:
    void itemsChanged();
    void displayChanged();
    void showCursorChanged();
    void renameChanged();
    void shareChanged();

protected:
    VelistoStore& store() const { return m_store; }

private:
    void rebuild();
    void clearRename();
    void compressInputImage(std::shared_ptr<const PixelBuffer> photo);

    VelistoStore& m_store;
    LUTRender* m_renderer = nullptr;
    std::shared_ptr<const PixelBuffer> m_inputImage;
    DefaultsStore& m_defaults;

    std::vector<VSModels::LUTListValue> m_storedLuts;
    ShareService m_shareService;
    std::optional<NamedShareFile> m_exportURL;
    std::vector<LutImageViewViewModel*> m_cells;
    Display m_display;
    QString m_id;
    bool m_showCursor = true;
    bool m_showRenameAlert = false;
    QString m_renameText;
    std::optional<VSModels::LUTListValue> m_lutToRename;
    Subscription m_reloadSubscription;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
