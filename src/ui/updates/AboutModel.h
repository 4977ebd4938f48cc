#pragma once

#include "CreditsListModel.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace tacta {

// The mailto: address for a support address, none when it is empty or not a
// plain address (one "@", no blanks, nothing a mail URL would read as headers).
std::optional<QUrl> supportMailUrl(const QString& address);

// The about window: version and build, the mail link, the tabs and what they
// show: the sound credits, then every third-party licence Tacta ships. Main
// thread.
class AboutModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    // Empty when there is no link to show.
    Q_PROPERTY(QString mailAddress READ mailAddress CONSTANT)
    Q_PROPERTY(QStringList tabLabels READ tabLabels CONSTANT)
    Q_PROPERTY(tacta::CreditsListModel* credits READ credits CONSTANT)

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
    CreditsListModel* credits() const { return m_pages.front().get(); }
    // What the tab shows, laid out as the credits are; none past the last tab.
    Q_INVOKABLE tacta::CreditsListModel* page(int tab) const;

    // The licence files in "Credits", in the order of their tabs after the credits.
    static QStringList licenceFiles();

    // The mail link's destination.
    Q_INVOKABLE bool openMail() const;
    // Opens https: and mailto: links only.
    Q_INVOKABLE bool openLink(const QString& link) const;

private:
    QString m_versionLine;
    QString m_mailAddress;
    std::optional<QUrl> m_mailUrl;
    std::vector<std::unique_ptr<CreditsListModel>> m_pages;
};

}  // namespace tacta
