#pragma once

#include "app/ViewContext.h"
#include "stats/StatsStore.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace tacta {

class AppState;

// What the Stats page needs to know about an installed application.
struct InstalledApp {
    QString name;
    QString iconFile;  // the icon's file; empty when none was found
};

// The Stats page: its tiles, chart, row sums and top applications, worked
// out from the published statistics, plus export and reset. Main thread.
class StatsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The application's objects; the page follows its state and store.
    Q_PROPERTY(tacta::ViewContext* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString keysToday READ keysToday NOTIFY figuresChanged)
    Q_PROPERTY(QString currentStreak READ currentStreak NOTIFY figuresChanged)
    Q_PROPERTY(QString bestStreak READ bestStreak NOTIFY figuresChanged)
    Q_PROPERTY(QString bestWPM READ bestWPM NOTIFY figuresChanged)
    // Bars: {total, totalText, today, label, dateText}, oldest first.
    Q_PROPERTY(QVariantList chartBars READ chartBars NOTIFY figuresChanged)
    // Grid lines: {value, text}, from 0 up to chartTop, the value bars are measured against.
    Q_PROPERTY(QVariantList chartTicks READ chartTicks NOTIFY figuresChanged)
    Q_PROPERTY(double chartTop READ chartTop NOTIFY figuresChanged)
    Q_PROPERTY(QString chartDescription READ chartDescription NOTIFY figuresChanged)
    // Rows: {label, sumText, fraction}, in key-row order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY figuresChanged)
    // Apps: {id, name, iconSource, countText}, most typed first.
    Q_PROPERTY(QVariantList topApps READ topApps NOTIFY figuresChanged)
    Q_PROPERTY(QString topAppsNote READ topAppsNote CONSTANT)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    Q_PROPERTY(QString exportFileName READ exportFileName NOTIFY figuresChanged)
    // Where the save dialog starts: the documents folder and the proposed name.
    Q_PROPERTY(QUrl exportProposal READ exportProposal NOTIFY figuresChanged)
    Q_PROPERTY(QUrl exportFolder READ exportFolder CONSTANT)
    Q_PROPERTY(bool confirmingReset READ confirmingReset NOTIFY confirmingResetChanged)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged)
    // Why new keys are no longer saved; empty while they are.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged)

public:
    struct Environment {
        StatsCalendar calendar = StatsCalendar::system();
        std::function<std::optional<InstalledApp>(const QString& id)> findApp;
        // False where the session cannot tell which application is in front.
        bool perAppCounts = true;
        // True where the keyboard grab of a password prompt is seen.
        bool promptsSilenced = true;
        std::function<void(const QString& path)> reveal;

        // This desktop session's: installed desktop files, the file manager.
        static Environment system();
    };

    explicit StatsPageModel(QObject* parent = nullptr);
    StatsPageModel(AppState& state, StatsStore& store, Environment environment, QObject* parent = nullptr);

    ViewContext* context() const { return m_context; }
    void setContext(ViewContext* context);

    QString keysToday() const;
    QString currentStreak() const;
    QString bestStreak() const;
    QString bestWPM() const;
    QVariantList chartBars() const;
    QVariantList chartTicks() const;
    double chartTop() const;
    QString chartDescription() const;
    QVariantList rows() const;
    QVariantList topApps() const;
    QString topAppsNote() const;
    QString footer() const;
    QString exportFileName() const;
    QUrl exportProposal() const;
    QUrl exportFolder() const;
    bool confirmingReset() const { return m_confirmingReset; }
    QString exportError() const { return m_exportError; }
    QString saveProblem() const;

    Q_INVOKABLE void askReset();
    Q_INVOKABLE void cancelReset();
    Q_INVOKABLE void confirmReset();
    // Writes the store's current statistics to `location`; shows the file on success.
    Q_INVOKABLE bool exportTo(const QUrl& location);
    Q_INVOKABLE void clearExportError();

Q_SIGNALS:
    void contextChanged();
    void figuresChanged();
    void confirmingResetChanged();
    void exportErrorChanged();
    void saveProblemChanged();

private:
    void attach(AppState* state, StatsStore* store);
    const StatsData& stats() const;
    void setConfirmingReset(bool on);
    void setExportError(const QString& text);

    ViewContext* m_context = nullptr;
    AppState* m_state = nullptr;
    StatsStore* m_store = nullptr;
    Environment m_environment;
    bool m_confirmingReset = false;
    QString m_exportError;
};

}  // namespace tacta
