#pragma once

#include "dbus/PortalFileChooser.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QFileDialog;

namespace tacta {

// Pure rule: a glob for a file-name extension that matches it in any case
// ("wav" gives "*.[wW][aA][vV]"), as file choosers compare globs with case.
QString anyCaseGlob(const QString& extension);
// The globs of `extensions`, in their order.
QStringList anyCaseGlobs(const QStringList& extensions);

// A file chooser for the views: the desktop's own through the portal when
// one runs, else Qt's dialog (the platform theme's native one where it has
// it). Either way several files can be chosen in OpenFiles mode.
class FileChooser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY requestChanged)
    // The confirm button's word; empty: the chooser's own ("Open", "Save").
    Q_PROPERTY(QString acceptLabel MEMBER m_acceptLabel NOTIFY requestChanged)
    Q_PROPERTY(Mode fileMode MEMBER m_mode NOTIFY requestChanged)
    // Only files with these extensions (without the dot, matched in any case
    // unless `anyCase` is false) are offered, under `filterLabel`; none: every file.
    Q_PROPERTY(QString filterLabel MEMBER m_filterLabel NOTIFY requestChanged)
    Q_PROPERTY(QStringList extensions MEMBER m_extensions NOTIFY requestChanged)
    Q_PROPERTY(bool anyCase MEMBER m_anyCase NOTIFY requestChanged)
    // SaveFile: added to a name given without it.
    Q_PROPERTY(QString defaultSuffix MEMBER m_defaultSuffix NOTIFY requestChanged)
    Q_PROPERTY(QUrl currentFolder MEMBER m_folder NOTIFY requestChanged)
    // SaveFile: the proposed file before, the chosen one after.
    Q_PROPERTY(QUrl selectedFile READ selectedFile WRITE setSelectedFile NOTIFY selectedChanged)
    Q_PROPERTY(QList<QUrl> selectedFiles READ selectedFiles NOTIFY selectedChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
public:
    enum class Mode { OpenFiles, SaveFile };
    Q_ENUM(Mode)

    explicit FileChooser(QObject* parent = nullptr);
    ~FileChooser() override;

    QUrl selectedFile() const { return m_selected.value(0); }
    void setSelectedFile(const QUrl& file);
    QList<QUrl> selectedFiles() const { return m_selected; }
    bool isVisible() const { return m_visible; }

    // Shows the chooser; accepted or rejected follows once.
    Q_INVOKABLE void open();
    Q_INVOKABLE void reject();

    // What is asked of the chooser.
    FileRequest request() const;
    // Qt's dialog while it is the one shown; null otherwise.
    QFileDialog* qtDialog() const;

Q_SIGNALS:
    void requestChanged();
    void selectedChanged();
    void visibleChanged();
    void accepted();
    void rejected();

private:
    void openQtDialog();
    void finish(bool chosen, const QList<QUrl>& files);
    void setVisible(bool visible);

    QString m_title;
    QString m_acceptLabel;
    Mode m_mode = Mode::OpenFiles;
    QString m_filterLabel;
    QStringList m_extensions;
    bool m_anyCase = true;
    QString m_defaultSuffix;
    QUrl m_folder;
    QList<QUrl> m_selected;
    bool m_visible = false;
    std::unique_ptr<PortalFileChooser> m_portal;
    std::unique_ptr<QFileDialog> m_dialog;
};

}  // namespace tacta
