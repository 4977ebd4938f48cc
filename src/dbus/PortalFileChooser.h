#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace tacta {

// What a file chooser is asked for.
struct FileRequest {
    enum class Mode { openFiles, saveFile };
    Mode mode = Mode::openFiles;
    QString title;
    QString acceptLabel;   // empty: the chooser's own word
    QString filterLabel;   // names `patterns`
    QStringList patterns;  // file-name globs; empty: any file
    QString folder;        // where it starts; empty: the chooser's choice
    QString fileName;      // saveFile: the proposed name
};

// The desktop's file chooser through the desktop portal
// (org.freedesktop.portal.FileChooser). Main thread.
class PortalFileChooser final : public QObject {
    Q_OBJECT
public:
    explicit PortalFileChooser(QDBusConnection bus, QObject* parent = nullptr);

    // Whether a portal of this user runs on `bus`; one that could only be
    // started is not asked, nor one of another user.
    static bool runs(const QDBusConnection& bus);
    // Shows the chooser over `parentWindow` (the portal's form: "x11:<hex id>",
    // or empty). Exactly one of chosen, cancelled (closed without a choice)
    // and failed (the portal did not take the call) follows.
    void ask(const FileRequest& request, const QString& parentWindow);
    // Closes a chooser still open; cancelled follows.
    void close();

Q_SIGNALS:
    void chosen(const QList<QUrl>& files);
    void cancelled();
    void failed(const QString& why);

private Q_SLOTS:
    void handleResponse(uint response, const QVariantMap& results);

private:
    void listen(const QString& handle);
    void finish();

    QDBusConnection m_bus;
    QString m_portal;  // the unique name of the portal asked
    QString m_handle;  // the request object while one is open
};

}  // namespace tacta
