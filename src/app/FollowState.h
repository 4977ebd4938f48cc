#pragma once

#include "app/AppState.h"

#include <QList>
#include <QPointer>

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

// For views that show the profiles: makes `receiver` follow `state` in place
// of the one in `followed`, dropping every connection from that one to it.
// `onProfiles` runs now and whenever the profiles change; `onActive` (or
// `onProfiles` without it) whenever another profile becomes the active one.
// Returns false, changing nothing, when `state` is followed already, so the
// caller signals only a real change. Main thread.
template <typename Receiver>
bool followProfiles(QPointer<AppState>& followed, AppState* state, Receiver* receiver,
                    void (Receiver::*onProfiles)(), void (Receiver::*onActive)() = nullptr)
{
    if (state == followed)
        return false;
    if (followed)
        QObject::disconnect(followed, nullptr, receiver, nullptr);
    followed = state;
    if (state) {
        QObject::connect(state, &AppState::profilesChanged, receiver, onProfiles);
        QObject::connect(state, &AppState::activeProfileIdChanged, receiver, onActive ? onActive : onProfiles);
    }
    (receiver->*onProfiles)();
    return true;
}

}  // namespace tacta
