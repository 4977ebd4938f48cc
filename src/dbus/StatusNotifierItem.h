#pragma once

#include "dbus/DBusMenuExporter.h"
#include "dbus/StatusNotifierTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QPoint>

class QDBusServiceWatcher;

namespace tacta {

// A tray icon of our own on the session bus (org.kde.StatusNotifierItem), with
// its context menu (com.canonical.dbusmenu). It registers with the
// StatusNotifierWatcher whenever one is on the bus, also when the watcher is
// restarted. Main thread.
class StatusNotifierItem : public QObject, protected QDBusContext {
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
    // Whether a watcher is on the bus now.
    bool watcherPresent() const;
    bool isRegistered() const { return m_registered; }
    QString serviceName() const { return m_serviceName; }

    void setIcon(const SniIconPixmapList& pixmaps);
    void setToolTip(const QString& title, const QString& description);
    // The text some hosts draw beside the icon; `guide` is its widest form.
    void setLabel(const QString& label, const QString& guide);
    DBusMenuExporter& menu() { return m_menu; }

    // The D-Bus side (read by the adaptor). Inside a call: whether its caller
    // may be served; a refused call is answered already.
    bool admitsCaller() const;
    QString id() const { return m_id; }
    QString title() const { return m_title; }
    const SniIconPixmapList& icon() const { return m_icon; }
    SniToolTip toolTip() const;
    QString label() const { return m_label; }
    QString labelGuide() const { return m_labelGuide; }

Q_SIGNALS:
    // A primary click at (x, y) on the screen; (0, 0) when the host does not know.
    void activated(QPoint at);
    void secondaryActivated(QPoint at);
    // The host's activation token for the window the next activation opens.
    void activationTokenProvided(const QString& token);
    // Registered with a watcher, or lost it (the watcher went away or refused).
    void registrationChanged(bool registered);

    // For the adaptor.
    void newIcon();
    void newToolTip();
    void newLabel(const QString& label, const QString& guide);

private:
    void registerWithWatcher();
    void setRegistered(bool registered);

    QString m_id;
    QString m_title;
    QDBusConnection m_bus;
    QString m_serviceName;
    QDBusServiceWatcher* m_watcher = nullptr;
    DBusMenuExporter m_menu;
    SniIconPixmapList m_icon;
    QString m_toolTipTitle;
    QString m_toolTipDescription;
    QString m_label;
    QString m_labelGuide;
    bool m_registered = false;
    bool m_started = false;
};

// The org.kde.StatusNotifierItem interface of a StatusNotifierItem.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(tacta::SniIconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(tacta::SniIconPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(tacta::SniIconPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(tacta::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ orderingIndex)

public:
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return m_item->id(); }
    QString title() const { return m_item->title(); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString empty() const { return {}; }
    SniIconPixmapList iconPixmap() const { return m_item->icon(); }
    SniIconPixmapList noPixmaps() const { return {}; }
    SniToolTip toolTip() const { return m_item->toolTip(); }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(StatusNotifierItem::kMenuPath); }
    QString label() const { return m_item->label(); }
    QString labelGuide() const { return m_item->labelGuide(); }
    uint orderingIndex() const { return 0; }

public Q_SLOTS:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);
    void ProvideXdgActivationToken(const QString& token);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    StatusNotifierItem* m_item;
};

}  // namespace tacta
