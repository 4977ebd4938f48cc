#pragma once

#include "Changelog.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The change log for the what's-new window: one row per version, its items as
// rich text from our own bundled file, and as the plain text screen readers
// read. Main thread.
class WhatsNewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    enum Role { VersionRole = Qt::UserRole + 1, ItemsRole, PlainItemsRole };

    // QML: the installed change log and this copy's version.
    explicit WhatsNewModel(QObject* parent = nullptr);
    WhatsNewModel(QList<changelog::Section> sections, QString version, QObject* parent = nullptr);

    QString versionText() const { return m_versionText; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens https: and mailto: links only; false for anything else.
    Q_INVOKABLE bool openLink(const QString& link) const;

private:
    QList<changelog::Section> m_sections;
    QString m_versionText;
};

}  // namespace tacta
