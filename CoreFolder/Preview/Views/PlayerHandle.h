#pragma once

#include "Platform/Media/Player.h"

#include <QMetaType>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// A player as a QML value: the faces that own or follow a player expose it
// as a property of this type and the video surface shows it. Two handles are
// equal when they name the same player.
//
// A handle only names its player: it never keeps it alive. QML copies every
// value it reads into a wrapper on the JavaScript heap, and those wrappers
// live until the engine collects garbage, which an idle app may not do for
// a long time; a handle that owned its player would keep a closed editor's
// decoders, threads and frames for that long. The player's owner (the
// editor's media view model, the player page) decides when it goes.
class PlayerHandle {
    Q_GADGET
    QML_VALUE_TYPE(playerHandle)
    Q_PROPERTY(bool isNull READ isNull)

public:
    PlayerHandle() = default;
    PlayerHandle(const std::shared_ptr<Player>& player) : m_player(player) {}

    // The player, or null once its owner let it go.
    std::shared_ptr<Player> player() const { return m_player.lock(); }
    bool isNull() const { return m_player.expired(); }

    bool operator==(const PlayerHandle& other) const {
        return !m_player.owner_before(other.m_player) && !other.m_player.owner_before(m_player);
    }

private:
    std::weak_ptr<Player> m_player;
};

} // namespace velisto

Q_DECLARE_METATYPE(velisto::PlayerHandle)
