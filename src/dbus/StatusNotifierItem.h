#pragma once

#include "dbus/DBusMenuExporter.h"
#include "dbus/StatusNotifierHost.h"
#include "dbus/StatusNotifierTypes.h"

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <QVariantMap>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace tacta {

class StatusNotifierItemObject;

// A tray icon of our own on the session bus (org.kde.StatusNotifierItem), with
// its context menu (com.canonical.dbusmenu). It registers with the
// StatusNotifierWatcher whenever one is on the bus, also when the watcher is
// restarted, and again when the watcher drops it (a few times, then it gives
// up). A watcher too slow to answer in time (one still starting) may take the
// item later: it is watched until it lists the item. Main thread.
class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    static inline const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString kItemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString kMenuPath = QStringLiteral("/MenuBar");

    StatusNotifierItem(const QString& id, const QString& title, QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Publishes the item and starts following the watcher; false when the
    // objects or the bus name cannot be had.
    bool start();
    // Whether a watcher of this user is on the bus now; another user's is
    // none for us.
    bool watcherPresent() const;
    // Whether, when last looked, the watcher on the bus was another user's.
    bool watcherOfAnotherUser() const { return m_watcherOfAnotherUser; }
    bool isRegistered() const { return m_registration == SniRegistration::Taken; }
    SniRegistration registration() const { return m_registration; }
    // Whether it stopped asking a watcher that kept dropping it.
    bool isAbandoned() const { return m_abandoned; }
    // The item's own well-known name; it registers under its unique name (see start()).
    QString serviceName() const { return m_serviceName; }
    // The name the watcher was given.
    QString registeredName() const { return m_bus.baseService(); }
    // The program that hosts the watcher (its executable's file name), once
    // known; empty when the bus cannot say.
    QString hostProgram() const { return m_hostProgram; }

    void setIcon(const SniIconPixmapList& pixmaps);
    // An icon by name, looked up in `themePath` first, which hosts that know
    // it draw in place of the pixmaps; empty for none.
    void setIconName(const QString& name, const QString& themePath);
    QString iconName() const { return m_iconName; }
    void setToolTip(const QString& title, const QString& description);
    // What screen readers say for the icon (IconAccessibleDesc).
    void setAccessibleName(const QString& name);
    // The text some hosts draw beside the icon; `guide` is its widest form.
    void setLabel(const QString& label, const QString& guide);
    // Whether the label property is there while it is empty (for hosts that
    // cannot take it later); by default it is there only with text.
    void setEmptyLabelOffered(bool offered);
    DBusMenuExporter& menu() { return m_menu; }

    QString id() const { return m_id; }
    QString title() const { return m_title; }
    const SniIconPixmapList& icon() const { return m_icon; }
    SniToolTip toolTip() const;
    QString label() const { return m_label; }
    QString labelGuide() const { return m_labelGuide; }
    // The properties hosts read, by name. The label only while it has text
    // (some hosts draw even an empty label in place of the icon), unless an
    // empty one is offered.
    QVariantMap properties() const;

Q_SIGNALS:
    // A primary click at (x, y) on the screen; (0, 0) when the host does not know.
    void activated(QPoint at);
    void secondaryActivated(QPoint at);
    // The host's activation token for the window the next activation opens.
    void activationTokenProvided(const QString& token);
    // Registered with a watcher, or lost it (the watcher went away, refused,
    // did not answer in time or dropped it); registration() tells which.
    void registrationChanged(bool registered);
    // The watcher kept dropping the item: it no longer asks to be shown.
    void abandoned();
    // The program hosting the watcher is known (before the item registers).
    void hostChanged(const QString& hostProgram);

    void newIcon();
    void newToolTip();
    void newLabel(const QString& label, const QString& guide);

private Q_SLOTS:
    void onItemUnregistered(const QString& entry);
    void onItemRegistered(const QString& entry);

private:
    void registerWithWatcher();
    void setRegistration(SniRegistration registration);
    bool names(const QString& entry) const;
    // Asked and not yet answered, or the answer did not come in time.
    bool awaitingAnswer() const
    {
        return m_registration == SniRegistration::Asked || m_registration == SniRegistration::Unanswered;
    }
    // The watcher's answer to which items it lists, on its way.
    QDBusPendingCallWatcher* askForListing();
    void checkStillListed();
    void lookForListing();
    void dropped();
    QString watcherProgram() const;
    // The watcher's unique name, when a process of this user owns it.
    std::optional<QString> thisUsersWatcher() const;

    QString m_id;
    QString m_title;
    QDBusConnection m_bus;
    QString m_serviceName;
    QDBusServiceWatcher* m_watcher = nullptr;
    StatusNotifierItemObject* m_object = nullptr;
    DBusMenuExporter m_menu;
    QString m_hostProgram;
    // The unique name of the watcher last checked to be this user's and asked
    // to take the item; its list is the one that counts.
    QString m_checkedWatcher;
    // The last watcher of another user that was told of, to tell of it once.
    mutable QString m_refusedWatcher;
    mutable bool m_watcherOfAnotherUser = false;
    // A while after each registration: whether the watcher still lists the item.
    QTimer m_listedCheck;
    // While a registration awaits its answer: whether the watcher lists the item yet.
    QTimer m_listingPoll;
    bool m_listingAsked = false;
    int m_drops = 0;
    bool m_abandoned = false;
    SniIconPixmapList m_icon;
    QString m_iconName;
    QString m_iconThemePath;
    QString m_toolTipTitle;
    QString m_toolTipDescription;
    QString m_accessibleName;
    QString m_label;
    QString m_labelGuide;
    bool m_emptyLabelOffered = false;
    SniRegistration m_registration = SniRegistration::None;
    bool m_started = false;
};

}  // namespace tacta
