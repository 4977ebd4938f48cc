#pragma once

#include "app/AudioController.h"
#include "app/KeyRepeatRule.h"
#include "app/ViewContext.h"
#include "model/PackInfo.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace tacta {

class AppState;

// "12 keys heard", "1 key heard".
QString keysHeardText(int count);

// The try-it step's keys: held keys and the count of key downs. Made in QML,
// it reaches the application through `app` (required). Main thread.
class TryItModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(QVariantList pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(QObject* watched READ watched WRITE setWatched NOTIFY watchedChanged)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY switchChanged)
    Q_PROPERTY(QString switchName READ switchName NOTIFY switchChanged)
    Q_PROPERTY(QString accentHex READ accentHex NOTIFY switchChanged)
    Q_PROPERTY(tacta::AudioController* audio READ audio WRITE setAudio NOTIFY audioChanged)
public:
    using PackLookup = std::function<std::optional<PackInfo>(const QString& id)>;
    using Previewer = std::function<void(std::uint16_t code, const Profile& profile)>;
    explicit TryItModel(QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);
    void setPackLookup(PackLookup lookup) { m_lookup = std::move(lookup); emit switchChanged(); }
    // Where a tap on the drawn keyboard is heard: the audio controller's key
    // preview; tests hand in a recorder.
    AudioController* audio() const { return m_audio; }
    void setAudio(AudioController* audio);
    void setPreviewer(Previewer previewer) { m_previewer = std::move(previewer); }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);
    // A tap on a drawn key: plays that key of the active profile.
    Q_INVOKABLE void preview(int code);
    // The active profile's base switch by name ("No switch" when the catalogue
    // lacks it) and its swatch ("#888888" then).
    QString switchName() const;
    QString accentHex() const;

    // The window whose keys this page sees (all of them, whichever control
    // has focus); nothing is taken from it.
    QObject* watched() const { return m_watched; }
    void setWatched(QObject* window);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QVariantList pressed() const;
    int count() const { return m_count; }
    QString countText() const { return keysHeardText(m_count); }
    bool isPressed(std::uint16_t code) const { return m_pressed.contains(code); }

    // A key event of the window, by the program's key code. Modifiers alone
    // are neither drawn nor counted; repeats are drawn but not counted.
    void keyEvent(std::uint16_t code, const KeyEventFacts& facts);
    void keyDown(std::uint16_t code, bool autoRepeat) { keyEvent(code, {true, 0, autoRepeat}); }
    void keyUp(std::uint16_t code) { keyEvent(code, {false, 0, false}); }
    // The same from a window's key event's native scan code (evdev + 8).
    void nativeKeyEvent(int scanCode, const KeyEventFacts& facts);
    Q_INVOKABLE void nativeKeyDown(int scanCode, bool autoRepeat) { nativeKeyEvent(scanCode, {true, 0, autoRepeat}); }
    Q_INVOKABLE void nativeKeyUp(int scanCode) { nativeKeyEvent(scanCode, {false, 0, false}); }
    // The window lost focus: its key ups will go elsewhere.
    Q_INVOKABLE void releaseAll();

Q_SIGNALS:
    void appChanged();
    void pressedChanged();
    void countChanged();
    void watchedChanged();
    void switchChanged();
    void audioChanged();

private:
    std::optional<PackInfo> basePack() const;
    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    QPointer<AudioController> m_audio;
    PackLookup m_lookup;
    Previewer m_previewer;
    QList<QMetaObject::Connection> m_connections;
    QPointer<QObject> m_watched;
    QSet<std::uint16_t> m_pressed;
    // The window's last key event when it was a release: the key and its time.
    std::optional<std::pair<std::uint16_t, std::uint64_t>> m_lastRelease;
    int m_count = 0;
};

}  // namespace tacta
