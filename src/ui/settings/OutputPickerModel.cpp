/*
 * Builds the picker's rows with two pure functions and keeps the last result in m_entries, which
 * the list methods serve. A change of the device list or of the stored choice runs refresh, which
 * rebuilds the rows and compares them with the old ones. A pick goes the other way: choose writes
 * to AppState, and the picker follows when the state signals back.
 */
#include "ui/settings/OutputPickerModel.h"

#include "app/AppState.h"

namespace tacta {

QList<OutputEntry> outputEntries(const QList<OutputDevice>& devices, const std::optional<QString>& chosen)
{
    // Row 0 carries no uid, so chosenRow finds it by plain comparison when nothing is chosen.
    QList<OutputEntry> entries{{QStringLiteral("System default"), std::nullopt, false}};
    bool connected = false;
    for (const OutputDevice& device : devices) {
        entries.append({device.name.isEmpty() ? device.uid : device.name, device.uid, false});
        connected = connected || (chosen && device.uid == *chosen);
    }
    // With devices A and B and C chosen, this adds row 3, and chosenRow returns 3.
    if (chosen && !connected)
        entries.append({QStringLiteral("Unavailable device (using default)"), chosen, true});
    return entries;
}

int chosenRow(const QList<OutputEntry>& entries, const std::optional<QString>& chosen)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].uid == chosen)
            return i;
    // Reached when the choice has changed but the entries are not rebuilt yet.
    return 0;
}

OutputPickerModel::OutputPickerModel(AppState& state, QObject* parent) : QAbstractListModel(parent), m_state(state)
{
    m_entries = outputEntries(m_state.outputDevices(), m_state.outputDeviceUID());
    connect(&m_state, &AppState::outputDevicesChanged, this, &OutputPickerModel::refresh);
    connect(&m_state, &AppState::outputDeviceUIDChanged, this, &OutputPickerModel::refresh);
}

void OutputPickerModel::refresh()
{
    const QList<OutputEntry> entries = outputEntries(m_state.outputDevices(), m_state.outputDeviceUID());
    if (entries != m_entries) {
        // Devices come and go in any place of the list: start over.
        beginResetModel();
        m_entries = entries;
        endResetModel();
        Q_EMIT countChanged();
    }
    // Sent even when the rows are equal: going from the default to a connected device moves the
    // index from 0 without changing an entry.
    Q_EMIT currentIndexChanged();
}

int OutputPickerModel::currentIndex() const
{
    return chosenRow(m_entries, m_state.outputDeviceUID());
}

void OutputPickerModel::choose(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    m_state.setOutputDeviceUID(m_entries[row].uid);
}

int OutputPickerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant OutputPickerModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OutputEntry& entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole: return entry.label;
    case UnavailableRole: return entry.unavailable;
    default: return {};
    }
}

QHash<int, QByteArray> OutputPickerModel::roleNames() const
{
    return {{LabelRole, "label"}, {UnavailableRole, "unavailable"}};
}

}  // namespace tacta
