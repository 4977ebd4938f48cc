/*
 * Turns a window's key presses and releases into a set of held keys and a running count of first
 * presses, and supplies the active base switch's name and colour. Window events enter through the
 * event filter, are converted from native scan codes, and reach keyEvent, where keyMeaning tells
 * presses from repeats using the held set and the last release. Taps on drawn keys go the other
 * way, through the previewer to the audio controller.
 */
#include "app/OnboardingTryIt.h"

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/FollowState.h"
#include "engine/KeyCodeMap.h"
#include "model/PackCatalog.h"

#include <QKeyEvent>
#include <QVariant>

#include <algorithm>

namespace tacta {

QString keysHeardText(int count)
{
    return QStringLiteral("%1 key%2 heard").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

TryItModel::TryItModel(QObject* parent) : QObject(parent) {}

void TryItModel::setApp(ViewContext* app)
{
    // Null is ignored like an unchanged context, so this setter cannot detach the model.
    if (app == m_app || !app)
        return;
    m_app = app;
    PackCatalog* catalog = &app->catalog;
    // The lookup keeps a bare pointer, so the catalogue must outlive this model.
    setPackLookup([catalog](const QString& id) { return catalog->pack(id.toStdString()); });
    setState(app->state);
    setAudio(app->audio);
    Q_EMIT appChanged();
}

void TryItModel::setState(AppState* state)
{
    if (m_state == state)
        return;
    m_state = state;
    followState(m_connections, state, this, {&AppState::profilesChanged, &AppState::activeProfileIdChanged},
                &TryItModel::switchChanged);
    emit switchChanged();
}

void TryItModel::setAudio(AudioController* audio)
{
    if (m_audio == audio)
        return;
    m_audio = audio;
    // The guarded pointer turns null with the controller, so a later tap does nothing. This
    // assignment also replaces a previewer set earlier.
    QPointer<AudioController> target = audio;
    m_previewer = [target](std::uint16_t code, const Profile& profile) {
        if (target)
            target->previewKey(code, profile);
    };
    emit audioChanged();
}

void TryItModel::preview(int code)
{
    // Checked before the narrowing cast, where 65536 would wrap to key 0.
    if (code < 0 || code > 0xFFFF || !m_state || !m_previewer)
        return;
    m_previewer(std::uint16_t(code), m_state->activeProfile());
}

std::optional<PackInfo> TryItModel::basePack() const
{
    if (!m_state || !m_lookup)
        return std::nullopt;
    return m_lookup(m_state->activeBasePack());
}

QString TryItModel::switchName() const
{
    const auto pack = basePack();
    return pack ? QString::fromStdString(pack->manifest.name) : QStringLiteral("No switch");
}

QString TryItModel::accentHex() const
{
    const auto pack = basePack();
    return pack && !pack->manifest.swatch.empty() ? QString::fromStdString(pack->manifest.swatch)
                                                  : QStringLiteral("#888888");
}

QVariantList TryItModel::pressed() const
{
    // QSet has no stable order; sorting gives the same list for the same held keys.
    QList<std::uint16_t> codes(m_pressed.begin(), m_pressed.end());
    std::sort(codes.begin(), codes.end());
    QVariantList list;
    for (std::uint16_t code : codes)
        list << int(code);
    return list;
}

void TryItModel::keyEvent(std::uint16_t code, const KeyEventFacts& facts)
{
    // Returning before the history is touched lets a modifier event leave the last release in
    // place.
    if (isModifierKeyCode(code))
        return;
    KeyHistory history;
    history.down = m_pressed.contains(code);
    if (m_lastRelease && m_lastRelease->first == code)
        history.releasedJustBefore = m_lastRelease->second;
    // Cleared after the history has read it, so a release counts only for the very next
    // non-modifier event: after A up, B down, A down, the second A sees no release just before.
    m_lastRelease.reset();
    switch (keyMeaning(history, facts)) {
    case KeyMeaning::firstDown:
        ++m_count;
        emit countChanged();
        [[fallthrough]];
    case KeyMeaning::repeatDown:
        if (!m_pressed.contains(code)) {
            m_pressed.insert(code);
            emit pressedChanged();
        }
        break;
    case KeyMeaning::up:
        m_lastRelease.emplace(code, facts.time);
        // A release of a key not in the set changes nothing and emits nothing.
        if (m_pressed.remove(code))
            emit pressedChanged();
        break;
    case KeyMeaning::repeatUp:
        break;
    }
}

void TryItModel::nativeKeyEvent(int scanCode, const KeyEventFacts& facts)
{
    // Codes below 8 would wrap in the subtraction; scan code 38, for example, becomes evdev 30.
    if (scanCode < 8 || scanCode > 0xffff)
        return;
    if (const auto code = keyCodeForEvdev(std::uint16_t(scanCode - 8)))
        keyEvent(*code, facts);
}

void TryItModel::setWatched(QObject* window)
{
    if (m_watched == window)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = window;
    if (m_watched)
        m_watched->installEventFilter(this);
    // Keys held in the previous window would otherwise stay drawn, as their releases no longer
    // arrive here.
    releaseAll();
    emit watchedChanged();
}

bool TryItModel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        nativeKeyEvent(int(key->nativeScanCode()),
                       {event->type() == QEvent::KeyPress, key->timestamp(), key->isAutoRepeat()});
        break;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        releaseAll();
        break;
    default:
        break;
    }
    // The base filter returns false, so the window still receives the event.
    return QObject::eventFilter(watched, event);
}

void TryItModel::releaseAll()
{
    m_lastRelease.reset();
    if (m_pressed.isEmpty())
        return;
    m_pressed.clear();
    emit pressedChanged();
}

}  // namespace tacta
