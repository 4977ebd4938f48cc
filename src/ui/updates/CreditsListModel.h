#pragma once

#include "Credits.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The sound credits as the about window lays them out: headings, table rows
// (first cell, middle cells as rich text, last cell) and caption paragraphs
// (rich text). Main thread.
class CreditsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The about window's model makes the credits.")

public:
    enum Role { KindRole = Qt::UserRole + 1, TextRole, MiddleRole, LastRole };
    // What the view draws for a row; the same numbers as credits::Entry::Kind.
    enum Kind { Heading, Row, Paragraph };
    Q_ENUM(Kind)

    explicit CreditsListModel(const QString& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<credits::Entry> m_entries;
};

}  // namespace tacta
