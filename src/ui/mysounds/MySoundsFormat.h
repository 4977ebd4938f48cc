#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The page's formatted texts, for QML.
class MySoundsFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // What "Import…" offers: the extensions the import rules take.
    Q_PROPERTY(QStringList importExtensions READ importExtensions CONSTANT)
public:
    using QObject::QObject;
    // "Recording… 2.4 s"
    Q_INVOKABLE QString recordingTime(double seconds) const;
    // The record button's ring: 0...1 of the longest recording.
    Q_INVOKABLE double recordingProgress(double seconds) const;
    QStringList importExtensions() const;
};

}  // namespace tacta
