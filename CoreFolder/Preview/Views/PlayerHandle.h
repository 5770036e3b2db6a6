#pragma once

#include "Platform/Media/Player.h"

#include <QMetaType>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// A player as a QML value: the faces that own or follow a player expose it
// as a property of this type and the video surface shows it. Two handles are
// equal when they share the same player.
class PlayerHandle {
    Q_GADGET
    QML_VALUE_TYPE(playerHandle)
    Q_PROPERTY(bool isNull READ isNull)

public:
    PlayerHandle() = default;
    PlayerHandle(std::shared_ptr<Player> player) : m_player(std::move(player)) {}

    const std::shared_ptr<Player>& player() const { return m_player; }
    bool isNull() const { return !m_player; }

    bool operator==(const PlayerHandle&) const = default;

private:
    std::shared_ptr<Player> m_player;
};

} // namespace velisto

Q_DECLARE_METATYPE(velisto::PlayerHandle)
