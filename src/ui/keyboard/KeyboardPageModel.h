#pragma once

#include "ui/keyboard/KeyboardServices.h"
#include "ui/keyboard/KeySelection.h"

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "ui/keyboard/CustomKeysModel.h"
#include "ui/keyboard/KeySoundPanelModel.h"
#include "ui/keyboard/MySoundListModel.h"
#include "ui/keyboard/ProfileToolbarModel.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <memory>

namespace tacta {

// The Keyboard page: owns the selection and the keys drawn pressed, and
// works out the drawn keyboard's badges, tooltips and accent colour from the
// active profile on every read. Main thread.
class KeyboardPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::KeySelection* selection READ selection CONSTANT)
    Q_PROPERTY(tacta::KeySelection* pressed READ pressed CONSTANT)
    Q_PROPERTY(QVariantMap badges READ badges NOTIFY profileChanged)
    Q_PROPERTY(QVariantMap badgeHelp READ badgeHelp NOTIFY profileChanged)
    Q_PROPERTY(QString accentHex READ accentHex NOTIFY profileChanged)
    Q_PROPERTY(bool showsOtherSwitch READ showsOtherSwitch NOTIFY profileChanged)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The application's objects; setting it points the page at them.
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::ProfileToolbarModel* toolbar READ toolbar CONSTANT)
    Q_PROPERTY(tacta::CustomKeysModel* customKeys READ customKeys CONSTANT)
    Q_PROPERTY(tacta::KeySoundPanelModel* panel READ panel CONSTANT)
    Q_PROPERTY(tacta::MySoundListModel* mySounds READ mySounds CONSTANT)

public:
    static constexpr std::chrono::milliseconds kClickFlash{140};

    // Shows nothing until its services are set (QML: `app`, required).
    explicit KeyboardPageModel(QObject* parent = nullptr);
    explicit KeyboardPageModel(KeyboardServices services, QObject* parent = nullptr);
    ~KeyboardPageModel() override;
    // Points the page and everything on it at other services.
    void setServices(KeyboardServices services);
    ViewContext* app() const { return m_app; }
    void setApp(ViewContext* app);
    // The services of the application's objects: its state and audio
    // controller, its pack catalogue and the main-thread scheduler.
    static KeyboardServices servicesOf(ViewContext& app);

    KeySelection* selection() { return &m_selection; }
    KeySelection* pressed() { return &m_pressed; }
    ProfileToolbarModel* toolbar() { return &m_toolbar; }
    CustomKeysModel* customKeys() { return &m_customKeys; }
    KeySoundPanelModel* panel() { return &m_panel; }
    MySoundListModel* mySounds() { return &m_mySounds; }

    // Keyed by the code in decimal: {kind: "pack" | "fun" | "mine", swatch}.
    QVariantMap badges() const;
    QVariantMap badgeHelp() const;
    QString accentHex() const;
    bool showsOtherSwitch() const;

    bool isShown() const { return m_shown; }
    // Showing takes a pending key selection; hiding lets go of every pressed key.
    void setShown(bool shown);

    // A click on a drawn key.
    Q_INVOKABLE void tap(int code, bool shift);
    // Moves the application state's pending key into the selection.
    Q_INVOKABLE void takePendingSelection();
    // A key pressed or let go on the real keyboard while the page has the keys.
    void keyPressed(std::uint16_t code, bool autoRepeat);
    void keyReleased(std::uint16_t code);
    // A modifier key went down or up: drawn, never selected.
    void modifierChanged(std::uint16_t code, bool down);
    // The window lost the keyboard: no key stays drawn down.
    Q_INVOKABLE void releaseAll() { m_pressed.clear(); }

Q_SIGNALS:
    void profileChanged();
    void shownChanged();
    void appChanged();

private:
    void connectState();

    KeyboardServices m_services;
    KeySelection m_selection;
    KeySelection m_pressed;
    ProfileToolbarModel m_toolbar;
    CustomKeysModel m_customKeys;
    KeySoundPanelModel m_panel;
    MySoundListModel m_mySounds;
    bool m_shown = false;
    QPointer<ViewContext> m_app;
};

}  // namespace tacta
