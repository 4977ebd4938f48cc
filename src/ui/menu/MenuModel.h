#pragma once

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "app/Updater.h"
#include "ui/menu/MenuPlace.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tacta {

class PackCatalog;

// What the menu window shows and does: the sound switch and status line, the
// cards of the main page, the footer and More menu, and which page is up. The
// page lives in a MenuPlace, which the window's owner keeps while the window
// is let go. Made in QML, it reaches the application
// through `app` (required). Main thread.
class MenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString shortcutText READ shortcutText WRITE setShortcutText NOTIFY changed)
    Q_PROPERTY(tacta::Updater* updater READ updater WRITE setUpdater NOTIFY updaterChanged)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY updaterChanged)
    Q_PROPERTY(tacta::MenuPlace* place READ place WRITE setPlace NOTIFY placeChanged)
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY changed)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(QString toggleHelp READ toggleHelp NOTIFY changed)
    Q_PROPERTY(bool showPermissionWarning READ showPermissionWarning NOTIFY changed)
    Q_PROPERTY(QString keysTodayText READ keysTodayText NOTIFY keysTodayTextChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY changed)
    Q_PROPERTY(bool streakActive READ streakActive NOTIFY changed)
    Q_PROPERTY(QString volumeSymbol READ volumeSymbol NOTIFY changed)
    Q_PROPERTY(QString volumePercentText READ volumePercentText NOTIFY changed)
    Q_PROPERTY(QString switchName READ switchName NOTIFY changed)
    Q_PROPERTY(QString switchSwatch READ switchSwatch NOTIFY changed)
    Q_PROPERTY(QString basePackId READ basePackId NOTIFY changed)
    Q_PROPERTY(QString profileName READ profileName NOTIFY changed)
    Q_PROPERTY(QString customCountText READ customCountText NOTIFY changed)
    Q_PROPERTY(QString trayProblem READ trayProblem WRITE setTrayProblem NOTIFY trayProblemChanged)

public:
    struct Actions {
        std::function<void()> quit;
        // Without it the updater's by-hand check runs; with neither the item is disabled.
        std::function<void()> checkForUpdates;
    };

    // QML: state, updater, catalogue and Quit come from `app`.
    explicit MenuModel(QObject* parent = nullptr);
    MenuModel(AppState* state, PackCatalog& catalog, Actions actions, QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);

    // Where the page is kept: one from outside that outlives the view, or
    // (when none is given or it goes away) the model's own.
    MenuPlace* place() const { return m_place ? m_place.data() : const_cast<MenuPlace*>(&m_ownPlace); }
    void setPlace(MenuPlace* place);

    QString page() const { return place()->page(); }
    // "main", "switches" or "profiles"; anything else is ignored.
    void setPage(const QString& page) { place()->setPage(page); }

    bool soundOn() const;
    void setSoundOn(bool on);
    double volume() const;
    void setVolume(double volume);
    QString statusText() const;
    QString statusTone() const;
    QString toggleHelp() const;
    bool showPermissionWarning() const;
    QString keysTodayText() const { return m_keysTodayText; }
    QString streakText() const;
    bool streakActive() const;
    QString volumeSymbol() const;
    QString volumePercentText() const;
    QString switchName() const;
    QString switchSwatch() const;
    QString basePackId() const;
    QString profileName() const;
    QString customCountText() const;

    // The sound on/off binding shown in texts; empty when none is bound.
    QString shortcutText() const { return m_shortcut; }
    void setShortcutText(const QString& text);
    // Why there is no tray icon (shown as a line in the window), or empty.
    QString trayProblem() const { return m_trayProblem; }
    void setTrayProblem(const QString& text);

    Updater* updater() const { return m_updater; }
    void setUpdater(Updater* updater);
    bool canCheckForUpdates() const { return m_actions.checkForUpdates || m_updater; }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

public Q_SLOTS:
    void openStats();
    void fixPermission();
    void openCustomize();
    void openSettings();
    void openWhatsNew();
    void checkForUpdates();
    void welcomeTour();
    void openAbout();
    void quit();

Q_SIGNALS:
    void appChanged();
    void stateChanged();
    void updaterChanged();
    void placeChanged();
    void pageChanged();
    void changed();
    void keysTodayTextChanged();
    void trayProblemChanged();

private:
    void updateKeysToday();

    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    QPointer<Updater> m_updater;
    PackCatalog* m_catalog = nullptr;
    Actions m_actions;
    MenuPlace m_ownPlace;
    QPointer<MenuPlace> m_place;
    QString m_shortcut;
    QString m_trayProblem;
    QString m_keysTodayText;
    // Typing changes the count many times a second; the card follows a few times.
    QTimer m_keysTodayTimer;
};

}  // namespace tacta
