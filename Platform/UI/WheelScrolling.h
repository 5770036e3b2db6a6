#pragma once

#include <QObject>

namespace velisto {

// A mouse has one vertical wheel, while many of the app's lists are strips
// that scroll only sideways. Installed on the application, this filter hands
// a plain vertical turn over such a strip to it as a horizontal turn (up
// goes towards the start), so every strip scrolls under the wheel. A strip
// with nothing to scroll, a turn with a horizontal part (touchpads) or with
// Ctrl held (zooming) goes on as it came, to the panel around it. A turn
// over an open popup's content reaches that popup's lists too, which Qt's
// overlay would otherwise swallow when a modal popup is open.
class WheelScrolling : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Installs one filter on the running application; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velisto
