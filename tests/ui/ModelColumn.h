#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <algorithm>

namespace tacta::test {

// The non-empty values of `role` over the rows of `model`, each once, sorted.
inline QStringList column(const QAbstractItemModel& model, const QByteArray& role)
{
    const int key = model.roleNames().key(role, -1);
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString value = model.data(model.index(row, 0), key).toString();
        if (!value.isEmpty() && !values.contains(value))
            values << value;
    }
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace tacta::test
