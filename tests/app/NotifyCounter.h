/*
 * Attaches a QSignalSpy to each matching change signal found through the object's meta-object. A
 * test makes its changes, reads the names or a single count, and clears the spies before the next
 * step.
 */
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <map>
#include <memory>

namespace tacta::test {

// Counts every "<name>Changed" signal an object's own class declares, by name.
class NotifyCounter {
public:
    explicit NotifyCounter(QObject* object, QStringList derived = {QStringLiteral("statusTexts")})
        : m_derived(std::move(derived))
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            QString name = QString::fromLatin1(method.name());
            if (method.methodType() != QMetaMethod::Signal || !name.endsWith(QLatin1String("Changed")))
                continue;
            // The map key is the bare property name: `volumeChanged` is stored as `volume`.
            name.chop(int(qstrlen("Changed")));
            m_spies.emplace(name, std::make_unique<QSignalSpy>(object, method));
        }
    }

    // One entry per announcement, sorted; signals of derived values left out.
    QStringList announced() const
    {
        QStringList names;
        for (const auto& [name, spy] : m_spies) {
            if (m_derived.contains(name))
                continue;
            for (int i = 0; i < spy->count(); ++i)
                names << name;
        }
        names.sort();
        return names;
    }

    // Derived names are counted here too, although announced() skips them. The result -1 means
    // that no such signal exists, so a misspelt name differs from a signal that has not fired,
    // which gives 0.
    int count(const QString& name) const
    {
        const auto found = m_spies.find(name);
        return found == m_spies.end() ? -1 : int(found->second->count());
    }

    void clear()
    {
        for (auto& [name, spy] : m_spies)
            spy->clear();
    }

private:
    QStringList m_derived;
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

}  // namespace tacta::test
