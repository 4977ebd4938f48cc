#pragma once

#include "ui/keyboard/KeyboardServices.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QObject>
#include <QString>

namespace tacta {

// The profiles for the profile picker, in the state's order.
class ProfilePickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Keyboard page makes it.")
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole };
    explicit ProfilePickerModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Resets only when an id or a name changed.
    void setProfiles(const QList<Profile>& profiles);
    int indexOf(const QString& id) const;
    QString idAt(int row) const;

private:
    QList<QPair<QString, QString>> m_rows;
};

// The switch packs for the base picker, each kind headed by its name.
class BasePackListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Keyboard page makes it.")
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, IsHeaderRole };
    explicit BasePackListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setPacks(const std::vector<PackInfo>& switchPacks);
    int indexOf(const QString& packId) const;
    QString idAt(int row) const;
    // The pack row a step from `from` onto `row` lands on: `row` itself, or
    // past a heading in the step's direction; -1 where no pack lies that way.
    int packRowToward(int row, int from) const;

private:
    struct Row {
        QString id;  // empty for a heading
        QString name;
    };
    QList<Row> m_rows;
};

// The profile toolbar: picks the active profile and its base switch, and
// runs the name sheet (new, rename, duplicate) and the delete confirmation.
// A sheet or dialog acts on the profile it was opened for, even when another
// window makes another profile active meanwhile. Main thread.
class ProfileToolbarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Keyboard page makes it.")
    Q_PROPERTY(tacta::ProfilePickerModel* profiles READ profiles CONSTANT)
    Q_PROPERTY(tacta::BasePackListModel* basePacks READ basePacks CONSTANT)
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY stateChanged)
    Q_PROPERTY(int baseIndex READ baseIndex WRITE setBaseIndex NOTIFY stateChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY stateChanged)
    Q_PROPERTY(QString sheet READ sheet NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QString commitLabel READ commitLabel NOTIFY sheetChanged)
    Q_PROPERTY(QString draftName READ draftName WRITE setDraftName NOTIFY sheetChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY sheetChanged)
    Q_PROPERTY(bool showsProblem READ showsProblem NOTIFY sheetChanged)
    Q_PROPERTY(bool canCommit READ canCommit NOTIFY sheetChanged)
    Q_PROPERTY(bool deleteOpen READ deleteOpen NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)

public:
    explicit ProfileToolbarModel(KeyboardServices services, QObject* parent = nullptr);
    void setServices(KeyboardServices services);

    ProfilePickerModel* profiles() { return &m_profiles; }
    BasePackListModel* basePacks() { return &m_basePacks; }
    int activeIndex() const;
    void setActiveIndex(int row);
    int baseIndex() const;
    void setBaseIndex(int row);
    bool canDelete() const;

    // "" (closed), "new", "rename" or "duplicate".
    QString sheet() const { return m_sheet; }
    QString sheetTitle() const;
    QString commitLabel() const;
    QString draftName() const { return m_draftName; }
    void setDraftName(const QString& name);
    // The problem with the draft (a single space when there is none).
    std::optional<QString> problem() const;
    QString problemText() const { return problem().value_or(QStringLiteral(" ")); }
    bool showsProblem() const { return problem() && !m_draftName.isEmpty(); }
    bool canCommit() const { return !problem(); }

    Q_INVOKABLE void openSheet(const QString& kind);
    // Applies the draft; false (and the sheet stays open) when it has a problem.
    Q_INVOKABLE bool commit();
    Q_INVOKABLE void closeSheet();

    bool deleteOpen() const { return m_deleteTarget.has_value(); }
    QString deleteTitle() const { return m_deleteTitle; }
    QString deleteMessage() const;
    Q_INVOKABLE void openDelete();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void closeDelete();

Q_SIGNALS:
    void stateChanged();
    void sheetChanged();
    void deleteChanged();

private:
    void refresh();
    std::optional<Profile> profile(const QString& id) const;

    KeyboardServices m_services;
    ProfilePickerModel m_profiles;
    BasePackListModel m_basePacks;
    QString m_sheet;
    QString m_sheetTarget;  // the profile a rename or duplicate acts on
    QString m_draftName;
    std::optional<QString> m_deleteTarget;
    QString m_deleteTitle;
};

}  // namespace tacta
