#pragma once

#include "app/OnboardingStep.h"
#include "platform/BundleLocation.h"
#include "platform/Scheduler.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tacta {

class AppState;

// --- rules of the first-run window's steps (pure) ---

// Whether a copy at `bundlePath` offers the install step: a download (on a
// removable mount, an AppImage's mount, or under one of `downloadFolders`,
// the user's Downloads and Desktop folders by their localised names).
bool installStepListed(const BundleLocation& location, const QString& bundlePath, const QStringList& downloadFolders);

// Every step in order, `install` only when listed.
QList<OnboardingStep> onboardingSteps(bool installListed);

// The step the window moves to from `current` by `delta` (+1 or -1), skipping
// `permission` while keys are heard (unless `permissionKept`: the step is
// where a grant is taken back) and `tryIt` while they are not; none when the
// walk leaves the list or `current` is not listed.
std::optional<OnboardingStep> stepAfter(const QList<OnboardingStep>& steps, OnboardingStep current, int delta,
                                        bool granted, bool permissionKept = false);

// The step the window shows when it comes on screen at `current`.
OnboardingStep stepOnAppear(const QList<OnboardingStep>& steps, OnboardingStep current, bool completed);

// The step bar's title of a step: "Install", "Sound", ...
QString stepTitle(OnboardingStep step);

enum class StepDot { done, current, warning, pending };
// The dot of the listed step at `index` while `current` is shown.
StepDot stepDot(const QList<OnboardingStep>& steps, qsizetype index, OnboardingStep current, bool granted);
// "Step 2 of 6: Sound".
QString stepBarName(const QList<OnboardingStep>& steps, OnboardingStep current);

// The footer of a step.
struct StepFooter {
    bool back = false;
    QString secondary;   // empty: none
    QString primary;     // empty: none
    bool primaryEnabled = true;
    bool primaryProminent = true;
};
StepFooter stepFooter(const QList<OnboardingStep>& steps, OnboardingStep current, bool granted);

// The step bar: one row per listed step. Roles: title, number (from 1),
// dot ("done", "current", "warning", "pending"), connectorDone (the line
// after the step is drawn as done), last.
class StepBarModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, NumberRole, DotRole, ConnectorDoneRole, LastRole };
    using QAbstractListModel::QAbstractListModel;

    void update(const QList<OnboardingStep>& steps, OnboardingStep current, bool granted);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        QString title;
        QString dot;
        bool connectorDone = false;
        bool operator==(const Row&) const = default;
    };
    QList<Row> m_rows;
};

// The first-run window's step flow over AppState.onboardingStep. Main thread.
class OnboardingFlow : public QObject {
    Q_OBJECT
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString step READ stepRaw NOTIFY changed)
    Q_PROPERTY(QStringList steps READ stepsRaw NOTIFY changed)
    Q_PROPERTY(QString barName READ barName NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* bar READ bar CONSTANT)
    Q_PROPERTY(bool showsBack READ showsBack NOTIFY changed)
    Q_PROPERTY(QString secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY changed)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY changed)
    Q_PROPERTY(bool primaryProminent READ primaryProminent NOTIFY changed)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    // Lists the install step wherever this copy runs (screenshots).
    Q_PROPERTY(bool alwaysOfferInstall WRITE setAlwaysOfferInstall READ alwaysOfferInstall NOTIFY changed)

public:
    // Whether this copy offers the install step; asked afresh each time.
    using InstallListed = std::function<bool()>;
    // Whether the keys are heard through a grant the permission step can take
    // back; asked afresh each time.
    using TakeBackOffered = std::function<bool()>;

    explicit OnboardingFlow(QObject* parent = nullptr);
    ~OnboardingFlow() override;

    AppState* state() const { return m_state; }
    void setState(AppState* state);
    void setInstallListed(InstallListed listed) { m_installListed = std::move(listed); refresh(); }
    void setTakeBackOffered(TakeBackOffered offered) { m_takeBackOffered = std::move(offered); }
    void setScheduler(Scheduler& scheduler) { m_scheduler = &scheduler; }
    bool alwaysOfferInstall() const { return m_alwaysOfferInstall; }
    void setAlwaysOfferInstall(bool value)
    {
        m_alwaysOfferInstall = value;
        refresh();
    }

    QList<OnboardingStep> steps() const;
    QString stepRaw() const;
    QStringList stepsRaw() const;
    QString barName() const;
    QAbstractItemModel* bar() { return &m_bar; }
    bool showsBack() const { return m_footer.back; }
    QString secondaryText() const { return m_footer.secondary; }
    QString primaryText() const { return m_footer.primary; }
    bool primaryEnabled() const { return m_footer.primaryEnabled; }
    bool primaryProminent() const { return m_footer.primaryProminent; }
    bool launchAtLogin() const { return m_launchAtLogin; }
    void setLaunchAtLogin(bool value);

    Q_INVOKABLE void advance(int delta);
    // The footer's buttons.
    Q_INVOKABLE void secondary();
    Q_INVOKABLE void primary();
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // "Start typing".
    Q_INVOKABLE void finish();

    // This copy's own answer for the install step.
    static bool installListedForThisCopy();
    // This user's own answer: the helper's rule for them is in place. A copy
    // without the revoke helper shows the command that takes it back there.
    static bool takeBackOfferedForThisUser();
    // The same for user `uid`, with the udev rules in `rulesFolder`.
    static bool takeBackOfferedFor(unsigned uid, const QString& rulesFolder);

Q_SIGNALS:
    void stateChanged();
    void changed();
    void launchAtLoginChanged();
    // The window should close.
    void closeRequested();

private:
    void refresh();
    void accessibilityChanged();

    QPointer<AppState> m_state;
    InstallListed m_installListed;
    TakeBackOffered m_takeBackOffered;
    Scheduler* m_scheduler;
    StepBarModel m_bar;
    StepFooter m_footer;
    bool m_launchAtLogin = true;
    bool m_granted = false;
    bool m_shown = false;
    bool m_alwaysOfferInstall = false;
    QList<QMetaObject::Connection> m_connections;
};

}  // namespace tacta
