/*
 * Serves the built-in key table to views as a flat, read-only list: row n is entry n of
 * LayoutKey::all(), and no copy is kept here.
 */
#include "ui/keyboard/KeyboardLayoutModel.h"

#include "model/KeyLayout.h"

namespace tacta {

int KeyboardLayoutModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is one of the rows, and rows in a flat list have no children.
    return parent.isValid() ? 0 : int(LayoutKey::all().size());
}

QVariant KeyboardLayoutModel::data(const QModelIndex& index, int role) const
{
    // Guards the table access below: a stale row or a foreign index yields an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LayoutKey& key = LayoutKey::all()[std::size_t(index.row())];
    switch (role) {
    case CodeRole: return int(key.code);
    case NameRole:
    case Qt::DisplayRole: return LayoutKey::name(key.code);
    case LabelRole: return key.label;
    default: return {};
    }
}

QHash<int, QByteArray> KeyboardLayoutModel::roleNames() const
{
    return {{CodeRole, "code"}, {NameRole, "name"}, {LabelRole, "label"}, {Qt::DisplayRole, "display"}};
}

}  // namespace tacta
