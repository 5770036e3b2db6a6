#pragma once

#include "Platform/UI/Tips.h"
#include "TuCommon/Error.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace velisto {

// The one owner of the tips' state: boolean parameters per tip (default
// false), donation counts per event, display counts and invalidations. It
// decides eligibility from the rules of tipDefinitions() and persists every
// change as JSON, written atomically. A file that exists but cannot be read
// is reported (loadError()) and kept: the store then runs from defaults and
// never overwrites it.
//
// The app makes one at launch and hands it to the screens; tests make their
// own over a file of theirs. Main thread only.
class TipsStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app's tips store is made in C++")

public:
    enum class InvalidationReason { actionPerformed, displayCountExceeded, tipClosed };

    // Over "tips.json" in the app's Application Support folder.
    explicit TipsStore(QObject* parent = nullptr);
    explicit TipsStore(std::filesystem::path file, QObject* parent = nullptr);

    bool parameter(TipId tip, std::string_view literal) const;
    void setParameter(TipId tip, std::string_view literal, bool value);
    int donationCount(std::string_view eventId) const;
    void donate(std::string_view eventId);
    int displayCount(TipId tip) const;
    void recordDisplay(TipId tip);
    void invalidate(TipId tip, InvalidationReason reason);
    std::optional<InvalidationReason> invalidation(TipId tip) const;
    bool isEligible(TipId tip) const;

    const std::optional<Error>& loadError() const { return m_loadError; }

    // The QML face, tips named by their identifier ("SliderTip").
    Q_INVOKABLE bool eligible(const QString& tip) const;
    Q_INVOKABLE QString title(const QString& tip) const;
    Q_INVOKABLE QString message(const QString& tip) const;
    Q_INVOKABLE void tipShown(const QString& tip);
    Q_INVOKABLE void tipClosed(const QString& tip);
    Q_INVOKABLE void donateTipEvent(const QString& eventId);

signals:
    // Any change of state, so tip views re-read their eligibility.
    void tipsChanged();

private:
    void load();
    void save();
    void changedState();

    std::filesystem::path m_file;
    std::map<std::string, std::map<std::string, bool, std::less<>>, std::less<>> m_parameters;
    std::map<std::string, int, std::less<>> m_donations;
    std::map<std::string, int, std::less<>> m_displays;
    std::map<std::string, InvalidationReason, std::less<>> m_invalidations;
    std::optional<Error> m_loadError;
};

} // namespace velisto
