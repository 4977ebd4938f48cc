/*
 * Runs one file choice at a time, through the desktop portal or, where none runs or it fails,
 * through Qt's dialog. Both are set up from the same request(), and both end in finish, which
 * stores the files and emits accepted or rejected. At most one of m_portal and m_dialog is set,
 * and that tells reject which one to close.
 */
#include "FileChooser.h"

#include "platform/Log.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

namespace tacta {

// Characters without case stay as they are: "mp3" gives "*.[mM][pP]3".
QString anyCaseGlob(const QString& extension)
{
    QString glob = QStringLiteral("*.");
    for (const QChar c : extension) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper)
            glob += c;
        else
            glob += u'[' + QString(lower) + QString(upper) + u']';
    }
    return glob;
}

QStringList anyCaseGlobs(const QStringList& extensions)
{
    QStringList globs;
    for (const QString& extension : extensions)
        globs << anyCaseGlob(extension);
    return globs;
}

FileChooser::FileChooser(QObject* parent) : QObject(parent) {}

FileChooser::~FileChooser()
{
    // A dialog closed by its own end must not call back into a chooser half gone.
    if (m_dialog)
        m_dialog->disconnect(this);
    if (m_portal)
        m_portal->disconnect(this);
}

void FileChooser::setSelectedFile(const QUrl& file)
{
    // Compared as a whole list, so setting the first of several chosen files still reduces the
    // selection to that one.
    if (m_selected == QList<QUrl>{file})
        return;
    m_selected = {file};
    Q_EMIT selectedChanged();
}

FileRequest FileChooser::request() const
{
    FileRequest request;
    request.mode = m_mode == Mode::SaveFile ? FileRequest::Mode::saveFile : FileRequest::Mode::openFiles;
    request.title = m_title;
    request.acceptLabel = m_acceptLabel;
    request.filterLabel = m_filterLabel;
    if (m_anyCase) {
        request.patterns = anyCaseGlobs(m_extensions);
    } else {
        for (const QString& extension : m_extensions)
            request.patterns << QStringLiteral("*.") + extension;
    }
    // Empty for a URL that is not a local file; Qt's dialog then keeps its own starting folder.
    request.folder = m_folder.toLocalFile();
    if (m_mode == Mode::SaveFile)
        request.fileName = selectedFile().fileName();
    return request;
}

QFileDialog* FileChooser::qtDialog() const
{
    return m_dialog.get();
}

void FileChooser::open()
{
    if (m_visible)
        return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!PortalFileChooser::runs(bus)) {
        openQtDialog();
        return;
    }
    m_portal = std::make_unique<PortalFileChooser>(bus);
    // Connected before ask, so that no answer can come unheard.
    connect(m_portal.get(), &PortalFileChooser::chosen, this, [this](const QList<QUrl>& files) { finish(true, files); });
    connect(m_portal.get(), &PortalFileChooser::cancelled, this, [this] { finish(false, {}); });
    connect(m_portal.get(), &PortalFileChooser::failed, this, [this](const QString& why) {
        qCInfo(lcApp, "The desktop's file chooser did not answer (%s); Qt's is shown", qPrintable(why));
        // The portal object is still emitting this signal, so it is deleted later, not here.
        // Releasing it also empties m_portal, so reject turns to Qt's dialog from now on.
        m_portal.release()->deleteLater();
        openQtDialog();
    });
    QString parentWindow;
    const QWindow* front = QGuiApplication::focusWindow();
    // Only under xcb is winId an X11 window id. It is written in hexadecimal: 60817415 gives
    // "x11:3a00007".
    if (front && QGuiApplication::platformName() == u"xcb")
        parentWindow = QStringLiteral("x11:%1").arg(front->winId(), 0, 16);
    setVisible(true);
    m_portal->ask(request(), parentWindow);
}

void FileChooser::openQtDialog()
{
    // QFileDialog is a widget and needs a QApplication. Ending through finish still gives the
    // caller its rejected signal, and clears `visible` if a failed portal had set it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qCWarning(lcApp, "No file chooser: the program has no widgets");
        finish(false, {});
        return;
    }
    const FileRequest asked = request();
    m_dialog = std::make_unique<QFileDialog>();
    QFileDialog& dialog = *m_dialog;
    dialog.setWindowTitle(asked.title);
    const bool save = asked.mode == FileRequest::Mode::saveFile;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile admits a name that does not exist yet; ExistingFiles lets several be chosen.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
    if (!asked.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, asked.acceptLabel);
    if (!asked.patterns.isEmpty()) {
        // The label alone: the globs that match any case are no reading matter.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        // Label "Sounds" with patterns "*.wav" and "*.ogg" gives "Sounds (*.wav *.ogg)".
        dialog.setNameFilter(asked.filterLabel + QStringLiteral(" (") + asked.patterns.join(u' ') + u')');
        // Qt's dialog matches its globs in any case unless told otherwise.
        if (!m_anyCase)
            dialog.setFilter(dialog.filter() | QDir::CaseSensitive);
    }
    if (!asked.folder.isEmpty())
        dialog.setDirectory(asked.folder);
    if (save) {
        dialog.setDefaultSuffix(m_defaultSuffix);
        dialog.selectFile(asked.fileName);
    }
    dialog.setWindowModality(Qt::WindowModal);
    // Forces the native window into being; before that windowHandle() is null and no transient
    // parent could be set.
    dialog.winId();
    if (QWindow* front = QGuiApplication::focusWindow(); front && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(front);
    connect(&dialog, &QDialog::finished, this, [this](int result) {
        // The files are read before m_dialog is released. The dialog is emitting this signal, so
        // it too is only deleted later.
        const QList<QUrl> files = result == QDialog::Accepted && m_dialog ? m_dialog->selectedUrls() : QList<QUrl>{};
        m_dialog.release()->deleteLater();
        finish(result == QDialog::Accepted, files);
    });
    setVisible(true);
    dialog.open();
}

void FileChooser::reject()
{
    // Rejecting Qt's dialog emits its finished signal, so the lambda in openQtDialog does the
    // cleaning up.
    if (m_dialog)
        m_dialog->reject();
    else if (m_portal)
        m_portal->close();
}

void FileChooser::finish(bool chosen, const QList<QUrl>& files)
{
    if (m_portal)
        m_portal.release()->deleteLater();
    // `visible` falls before the result is announced, so a handler of accepted or rejected can
    // call open() again.
    setVisible(false);
    // Accepting without any file counts as rejected, and the earlier selection stays.
    if (chosen && !files.isEmpty()) {
        m_selected = files;
        Q_EMIT selectedChanged();
        Q_EMIT accepted();
    } else {
        Q_EMIT rejected();
    }
}

void FileChooser::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}

}  // namespace tacta
