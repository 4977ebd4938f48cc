#pragma once

#include "app/AppState.h"

#include <QList>

#include <initializer_list>

namespace tacta {

// Points `receiver`'s `slot` at `changes` of `state`, dropping the connections
// to the state it followed before. Main thread.
template <typename Receiver>
void followState(QList<QMetaObject::Connection>& connections, AppState* state, Receiver* receiver,
                 std::initializer_list<void (AppState::*)()> changes, void (Receiver::*slot)())
{
    for (const auto& connection : connections)
        QObject::disconnect(connection);
    connections.clear();
    if (!state)
        return;
    for (auto change : changes)
        connections << QObject::connect(state, change, receiver, slot);
}

}  // namespace tacta
