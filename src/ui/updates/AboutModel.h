#pragma once

#include "CreditsListModel.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tacta {

// The mailto: address for a support address, none when it is empty or not a
// plain address (one "@", no blanks, nothing a mail URL would read as headers).
std::optional<QUrl> supportMailUrl(const QString& address);

// The about window: version and build, the mail link, the three tabs and
// what they show. Main thread.
class AboutModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    // Empty when there is no link to show.
    Q_PROPERTY(QString mailAddress READ mailAddress CONSTANT)
    Q_PROPERTY(QStringList tabLabels READ tabLabels CONSTANT)
    Q_PROPERTY(tacta::CreditsListModel* credits READ credits CONSTANT)
    Q_PROPERTY(QString rattlekitLicence READ rattlekitLicence CONSTANT)
    Q_PROPERTY(QString clatterboxLicence READ clatterboxLicence CONSTANT)

public:
    struct Facts {
        QString version;
        QString build;
        QString supportEmail;
        std::optional<QString> resourceFolder;
    };

    // QML: this copy and its installed credits.
    explicit AboutModel(QObject* parent = nullptr);
    AboutModel(const Facts& facts, QObject* parent = nullptr);
    ~AboutModel() override;

    QString versionLine() const { return m_versionLine; }
    QString mailAddress() const { return m_mailUrl ? m_mailAddress : QString(); }
    QStringList tabLabels() const;
    CreditsListModel* credits() const { return m_credits.get(); }
    QString rattlekitLicence() const { return m_rattlekit; }
    QString clatterboxLicence() const { return m_clatterbox; }

    // The mail link's destination.
    Q_INVOKABLE bool openMail() const;
    // Opens https: and mailto: links only.
    Q_INVOKABLE bool openLink(const QString& link) const;

private:
    QString m_versionLine;
    QString m_mailAddress;
    std::optional<QUrl> m_mailUrl;
    std::unique_ptr<CreditsListModel> m_credits;
    QString m_rattlekit;
    QString m_clatterbox;
};

}  // namespace tacta
