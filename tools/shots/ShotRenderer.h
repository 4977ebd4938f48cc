#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QQmlEngine;
class QQuickWindow;

namespace tacta {

class ViewContext;

// Renders the shots into a folder: each window of the scene table as
// shell-<identifier>-<theme>.png, and each shot file <area>/shots/<view>.qml
// as <area>-<view>-<theme>.png, light and dark.
class ShotRenderer {
public:
    ShotRenderer(ViewContext& context, QString outFolder, QString only);

    // Every shot's name without its theme ("settings-keyboard"), sorted.
    static QStringList allNames();
    // Whether `only` picks any shot in either theme.
    static bool matchesAny(const QString& only);

    // Returns how many shots failed.
    int renderAll();
    int written() const { return m_written; }

    // "<area>-<view>" for a shot file's resource path ":/shots/<area>/shots/<view>.qml".
    static QString shotName(const QString& resourcePath);

private:
    int renderWindows(const QString& theme);
    int renderFiles(const QString& theme);
    bool renderFile(QQmlEngine& engine, const QString& resourcePath, const QString& name);
    bool save(QQuickWindow& window, const QString& name);
    bool wanted(const QString& name) const;

    ViewContext& m_context;
    QString m_out;
    QString m_only;
    int m_written = 0;
};

}  // namespace tacta
