#pragma once

#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Photos/PhotoPickerTypes.h"
#include "Platform/UI/PhotoLibraryAssetsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velisto {

// The photo picker: the stand-in of the system picker over the photo
// library. An owner presents it with a configuration (filters, selection
// limit) and a completion; the configuration of that moment holds until
// the picker finishes. The picker shows every asset the filters match,
// whatever the app's own access, as the system picker does, with file names
// and video durations.
//
// The library is a folder on disk: the picker names it (`libraryFolder`)
// and opens it in the desktop's file manager, where files are added by hand.
//
// Picking: with a limit of 1 a tap finishes at once; otherwise taps pick in
// order (a second tap un-picks, at most `selectionLimit` items, 0 is no
// limit) and "Add" finishes. Cancel finishes with an empty list. Every
// finish calls the completion once, on the main thread, with the selections
// in pick order; the picker closes itself, the owner needs not.
class PhotoPickerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the picker")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY loadingChanged)
    Q_PROPERTY(int selectionLimit READ selectionLimit NOTIFY presentedChanged)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY pickedChanged)
    Q_PROPERTY(QString title READ title NOTIFY presentedChanged)
    Q_PROPERTY(PhotoLibraryAssetsModel* assets READ assets CONSTANT)
    // The photo library folder's path, as the file manager shows it.
    Q_PROPERTY(QString libraryFolder READ libraryFolder CONSTANT)
    // Set when the folder could not be opened: what to do instead.
    Q_PROPERTY(QString folderMessage READ folderMessage NOTIFY folderMessageChanged)

public:
    using Completion = std::function<void(std::vector<PhotoPickerSelection>)>;
    using OpenUrl = std::function<bool(const QUrl&)>;

    // `openUrl` defaults to QDesktopServices::openUrl.
    explicit PhotoPickerController(PhotoLibrary& library, QObject* parent = nullptr, OpenUrl openUrl = {});

    void present(PhotoPickerConfiguration configuration, Completion didFinishPicking);

    bool presented() const { return m_presented; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    int selectionLimit() const { return m_configuration.selectionLimit; }
    int pickedCount() const { return static_cast<int>(m_picked.size()); }
    QString title() const;
    PhotoLibraryAssetsModel* assets() { return &m_assets; }
    QString libraryFolder() const;
    QString folderMessage() const { return m_folderMessage; }

    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void add();
    Q_INVOKABLE void cancel();
    // Reads the library again (files added by hand meanwhile); picks are cleared.
    Q_INVOKABLE void reload();
    // Opens the library folder (made first when missing) in the file manager.
    Q_INVOKABLE bool openLibraryFolder();

signals:
    void presentedChanged();
    void loadingChanged();
    void pickedChanged();
    void folderMessageChanged();

private:
    void finish(bool cancelled);
    void readLibrary();
    void showAssets(Expected<std::vector<PhotoAsset>> assets, std::map<std::string, double> durations);

    PhotoLibrary& m_library;
    OpenUrl m_openUrl;
    QString m_folderMessage;
    PhotoLibraryAssetsModel m_assets;
    PhotoPickerConfiguration m_configuration;
    Completion m_completion;
    std::vector<int> m_picked;
    bool m_presented = false;
    bool m_loading = false;
    QString m_errorText;
    unsigned m_presentation = 0;
    // Library reads run here; destroyed first, it waits for a read in flight,
    // so no read outlives the controller or its library.
    QThreadPool m_reads;
};

} // namespace velisto
