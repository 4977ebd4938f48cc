#pragma once

#include "ui/keyboard/KeyboardServices.h"
#include "ui/keyboard/KeySelection.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

namespace tacta {

// The keys of the active profile that have their own sound, as chips sorted
// by key name, with the empty-state text and the "Reset all" confirmation.
// The confirmation resets the profile it named when it opened. Main thread.
class CustomKeysModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Keyboard page makes it.")
    Q_PROPERTY(int count READ count NOTIFY summaryChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY summaryChanged)
    Q_PROPERTY(bool resetOpen READ resetOpen NOTIFY resetChanged)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY resetChanged)
    Q_PROPERTY(QString resetMessage READ resetMessage NOTIFY resetChanged)

public:
    enum Role { CodeRole = Qt::UserRole + 1, KeyNameRole, SoundNameRole, IsSelectedRole, HelpRole };

    struct Entry {
        std::uint16_t code = 0;
        QString keyName;
        QString soundName;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    CustomKeysModel(KeyboardServices services, KeySelection* selection, QObject* parent = nullptr);
    void setServices(KeyboardServices services);

    // The overrides whose key parses, sorted by key name (plain text order).
    static QList<Entry> entries(const Profile& profile, const SoundContext& context);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entries.size()); }
    QString emptyText() const;

    // Selects only that key and plays it.
    Q_INVOKABLE void selectChip(int code);

    bool resetOpen() const { return m_resetTarget.has_value(); }
    QString resetTitle() const { return m_resetTitle; }
    QString resetMessage() const { return m_resetMessage; }
    Q_INVOKABLE void openReset();
    Q_INVOKABLE void confirmReset();
    Q_INVOKABLE void closeReset();

Q_SIGNALS:
    void summaryChanged();
    void resetChanged();

private:
    void refresh();

    KeyboardServices m_services;
    KeySelection* m_selection;
    QList<Entry> m_entries;
    std::optional<QString> m_resetTarget;
    QString m_resetTitle;
    QString m_resetMessage;
};

}  // namespace tacta
