#pragma once

#include "engine/OutputDevice.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <QList>

#include <optional>

namespace tacta {

class AppState;

// One entry of the output picker.
struct OutputEntry {
    QString label;
    std::optional<QString> uid;  // none: the system default
    bool unavailable = false;    // the chosen device, not connected now
    bool operator==(const OutputEntry&) const = default;
};

// Pure rule: "System default", each device by name, and, when the chosen
// device is not connected, "Unavailable device (using default)" for it.
QList<OutputEntry> outputEntries(const QList<OutputDevice>& devices, const std::optional<QString>& chosen);
// The row that stands for `chosen` in `entries`.
int chosenRow(const QList<OutputEntry>& entries, const std::optional<QString>& chosen);

// The output device picker of the General page, live with the device list.
// Main thread.
class OutputPickerModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The General page makes the output picker.")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { LabelRole = Qt::UserRole + 1, UnavailableRole };

    explicit OutputPickerModel(AppState& state, QObject* parent = nullptr);

    int currentIndex() const;
    int count() const { return int(m_entries.size()); }
    // Stores the row's device as the choice (the default for row 0).
    Q_INVOKABLE void choose(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void currentIndexChanged();
    void countChanged();

private:
    void refresh();

    AppState& m_state;
    QList<OutputEntry> m_entries;
};

}  // namespace tacta
