#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantList>

#include <cstdint>

namespace tacta {

// A set of key codes with a change signal: the Keyboard page's selection,
// shared with the list of custom keys and the key-sound panel, and the set
// of keys drawn pressed. Main thread.
class KeySelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Keyboard page makes it.")
    Q_PROPERTY(QVariantList codes READ codeList NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit KeySelection(QObject* parent = nullptr) : QObject(parent) {}

    const QSet<std::uint16_t>& set() const { return m_codes; }
    // Ascending.
    QList<std::uint16_t> sorted() const;
    QVariantList codeList() const;
    int count() const { return int(m_codes.size()); }
    bool contains(std::uint16_t code) const { return m_codes.contains(code); }

    // Announces only a different set.
    void assign(const QSet<std::uint16_t>& codes);
    void insert(std::uint16_t code);
    void remove(std::uint16_t code);
    Q_INVOKABLE void clear() { assign({}); }

Q_SIGNALS:
    void changed();

private:
    QSet<std::uint16_t> m_codes;
};

}  // namespace tacta
