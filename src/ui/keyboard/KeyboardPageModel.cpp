/*
 * Turns clicks, real key events and the application state's pending key into two key sets, the
 * selection and the keys drawn down, and derives the drawn keyboard's decorations from the active
 * profile. The sub-models share the selection by pointer, so a change made here reaches them
 * without being forwarded. Everything goes through the services; while these have no state, the
 * getters return empty values and no signal is connected. Replacing the services drops the old
 * connections and both key sets before the new state is followed.
 */
#include "ui/keyboard/KeyboardPageModel.h"

#include "app/AppState.h"
#include "model/KeyInfo.h"
#include "app/AudioController.h"
#include "model/PackCatalog.h"
#include "platform/Scheduler.h"
#include "ui/keyboard/KeyBadges.h"

namespace tacta {

KeyboardPageModel::KeyboardPageModel(QObject* parent) : KeyboardPageModel(KeyboardServices{}, parent) {}

// The sub-models take the address of the selection, so it has to stay declared before them:
// members are built in declaration order and destroyed in reverse, which keeps the pointer valid
// for their whole life.
KeyboardPageModel::KeyboardPageModel(KeyboardServices services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_toolbar(m_services),
      m_customKeys(m_services, &m_selection),
      m_panel(m_services, &m_selection),
      m_mySounds(m_services, &m_selection)
{
    connectState();
}

KeyboardPageModel::~KeyboardPageModel() = default;

void KeyboardPageModel::connectState()
{
    AppState* state = m_services.state;
    if (!state)
        return;
    // Badges, help texts, accent and the other-switch flag are computed on read, so one signal
    // covers them all. User sounds count too, because the sound context takes names from them.
    connect(state, &AppState::profilesChanged, this, &KeyboardPageModel::profileChanged);
    connect(state, &AppState::activeProfileIdChanged, this, &KeyboardPageModel::profileChanged);
    connect(state, &AppState::userSoundsChanged, this, &KeyboardPageModel::profileChanged);
    // While the page is hidden the pending key stays in the state; setShown picks it up later.
    connect(state, &AppState::pendingKeySelectionChanged, this, [this] {
        if (m_shown)
            takePendingSelection();
    });
}

void KeyboardPageModel::setServices(KeyboardServices services)
{
    if (!services.state)
        return;
    // Drops every connection from the old state to this object, the lambda included since it has
    // this object as context. Without it, setting the same state twice would run each handler
    // twice.
    if (m_services.state)
        disconnect(m_services.state, nullptr, this, nullptr);
    m_services = std::move(services);
    // Cleared before the sub-models get the new services, so keys chosen under the old state do
    // not carry over.
    m_selection.clear();
    m_pressed.clear();
    m_toolbar.setServices(m_services);
    m_customKeys.setServices(m_services);
    m_panel.setServices(m_services);
    m_mySounds.setServices(m_services);
    connectState();
    Q_EMIT profileChanged();
    if (m_shown)
        takePendingSelection();
}

// The callbacks hold the catalogue as a plain pointer, so it must outlive every copy of the
// returned services. The audio controller is held through a QPointer, which turns null when the
// controller is destroyed; previews then do nothing.
KeyboardServices KeyboardPageModel::servicesOf(ViewContext& app)
{
    KeyboardServices services;
    services.state = app.state;
    PackCatalog* catalog = &app.catalog;
    services.packLookup = [catalog](const QString& id) { return catalog->pack(id.toStdString()); };
    services.switchPacks = [catalog] { return catalog->switchPacks(); };
    QPointer<AudioController> audio = app.audio;
    services.previewKey = [audio](std::uint16_t code, const Profile& profile) {
        if (audio)
            audio->previewKey(code, profile);
    };
    services.previewSound = [audio](const SoundRef& ref, float volume) {
        if (audio)
            audio->previewSound(ref, volume);
    };
    services.scheduler = &mainScheduler();
    return services;
}

void KeyboardPageModel::setApp(ViewContext* app)
{
    if (app == m_app)
        return;
    m_app = app;
    // Runs before appChanged, so listeners already find the new services in place.
    if (app && app->state)
        setServices(servicesOf(*app));
    Q_EMIT appChanged();
}

QVariantMap KeyboardPageModel::badges() const
{
    QVariantMap out;
    if (!m_services.state)
        return out;
    const QMap<std::uint16_t, KeyBadge> all =
        keyBadges(m_services.state->activeProfile(), m_services.soundContext());
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // A QVariantMap takes only string keys, so code 36 is stored under "36" and has to be
        // looked up that way.
        out.insert(QString::number(it.key()),
                   QVariantMap{{QStringLiteral("kind"), badgeKindName(it.value().kind)},
                               {QStringLiteral("swatch"), it.value().swatch}});
    }
    return out;
}

QVariantMap KeyboardPageModel::badgeHelp() const
{
    QVariantMap out;
    if (!m_services.state)
        return out;
    const QMap<std::uint16_t, QString> all =
        keyBadgeHelp(m_services.state->activeProfile(), m_services.soundContext());
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
}

QString KeyboardPageModel::accentHex() const
{
    if (!m_services.state)
        return {};
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return tacta::accentHex(m_services.state->activeProfile(), m_services.soundContext());
}

bool KeyboardPageModel::showsOtherSwitch() const
{
    return m_services.state && tacta::showsOtherSwitch(m_services.state->activeProfile());
}

void KeyboardPageModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Both key sets are brought up to date before shownChanged goes out.
    if (shown)
        takePendingSelection();
    else
        m_pressed.clear();
    Q_EMIT shownChanged();
}

void KeyboardPageModel::tap(int code, bool shift)
{
    // Checked before narrowing: a cast alone would wrap 65536 to key 0 and -1 to key 65535.
    if (code < 0 || code > 0xFFFF)
        return;
    const auto key = std::uint16_t(code);
    m_selection.assign(tappedSelection(m_selection.set(), key, shift));
    if (m_services.previewKey && m_services.state)
        m_services.previewKey(key, m_services.state->activeProfile());
    m_pressed.insert(key);
    // Nothing reports a release for a click, so a timer lifts the key after kClickFlash.
    if (m_services.scheduler)
        m_services.scheduler->schedule(kClickFlash, this, [this, key] { m_pressed.remove(key); });
}

void KeyboardPageModel::takePendingSelection()
{
    if (!m_services.state)
        return;
    const std::optional<std::uint16_t> pending = m_services.state->pendingKeySelection();
    if (!pending)
        return;
    m_selection.assign({*pending});
    // The pending key is used once. If clearing it raises the change signal, the nested call finds
    // nothing pending and returns.
    m_services.state->setPendingKeySelection(std::nullopt);
}

void KeyboardPageModel::keyPressed(std::uint16_t code, bool autoRepeat)
{
    // Keys outside the table have no sound of their own to edit.
    if (code >= kKeyCodeCount)
        return;
    // Auto-repeat leaves the selection alone, so holding a key down does not keep assigning it.
    if (!autoRepeat)
        m_selection.assign({code});
    m_pressed.insert(code);
}

void KeyboardPageModel::keyReleased(std::uint16_t code)
{
    m_pressed.remove(code);
}

// Unlike keyPressed, leaves the selection untouched, so holding a modifier for a shift-click does
// not replace the keys already selected.
void KeyboardPageModel::modifierChanged(std::uint16_t code, bool down)
{
    if (code >= kKeyCodeCount)
        return;
    if (down)
        m_pressed.insert(code);
    else
        m_pressed.remove(code);
}

}  // namespace tacta
