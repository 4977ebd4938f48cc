#pragma once

#include "ui/settings/SettingsTabs.h"

#include "app/ViewContext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tacta {

class AppState;
class PackCatalog;


// The settings window's frame: which page shows (kept in the application
// state, so the menu and every caller agree) and the sound block at the
// sidebar's foot. Owns no data. Main thread.
class SettingsFrameModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(QString currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentTabChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTabChanged)
    Q_PROPERTY(QAbstractListModel* tabs READ tabs CONSTANT)
    Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY statusChanged)
    Q_PROPERTY(QString switchName READ switchName NOTIFY statusChanged)
    Q_PROPERTY(QString switchSwatch READ switchSwatch NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsNotice READ statusIsNotice NOTIFY statusChanged)

public:
    explicit SettingsFrameModel(QObject* parent = nullptr);
    SettingsFrameModel(AppState& state, PackCatalog& catalog, QObject* parent = nullptr);
    ~SettingsFrameModel() override;

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

    QString currentTab() const;
    // An empty or unknown page is ignored, so a click beside the rows changes nothing.
    void setCurrentTab(const QString& raw);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString currentTitle() const;
    QAbstractListModel* tabs() { return &m_tabs; }

    bool soundOn() const;
    void setSoundOn(bool on);
    QString switchName() const;
    QString switchSwatch() const;
    QString statusText() const;
    bool statusIsNotice() const;


Q_SIGNALS:
    void appChanged();
    void currentTabChanged();
    void statusChanged();

private:
    void attach(AppState& state, PackCatalog& catalog);

    ViewContext* m_app = nullptr;  // outlives every view
    AppState* m_state = nullptr;
    PackCatalog* m_catalog = nullptr;
    SettingsTabListModel m_tabs;
};

}  // namespace tacta
