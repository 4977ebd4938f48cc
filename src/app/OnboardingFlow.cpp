/*
 * Works out which steps a guided setup shows, where a move leads and what its step bar and footer
 * display, from the step list, the current step and whether access is granted. Free functions hold
 * the rules; the flow object feeds them from the shared AppState and keeps the results. A button
 * press goes through advance(), which writes the new step to the state; the state's change signal
 * leads to refresh(), which rebuilds bar and footer and notifies the page. The automatic move off
 * the permission step needs appear() to have been called first.
 */
#include "app/OnboardingFlow.h"

#include "app/AppState.h"
#include "app/FollowState.h"
#include "adapters/input/InputAccessHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

#include <unistd.h>

namespace tacta {

using namespace std::chrono_literals;

bool installStepListed(const BundleLocation& location, const QString& bundlePath, const QStringList& downloadFolders)
{
    switch (location.kind) {
    case BundleLocation::Kind::inApplications:
        return false;
    case BundleLocation::Kind::translocated:
    case BundleLocation::Kind::onVolume:
        return true;
    case BundleLocation::Kind::elsewhere:
        break;
    }
    // Both sides are cleaned before comparing, so "/home/u/Downloads/" and "/home/u/Downloads"
    // count as the same folder.
    const QString path = QDir::cleanPath(bundlePath);
    const QString home = QDir::cleanPath(QDir::homePath());
    for (const QString& folder : downloadFolders) {
        // A Downloads folder set to the home folder itself would take in everything.
        if (!folder.isEmpty() && QDir::cleanPath(folder) != home && isInsideFolder(path, QDir::cleanPath(folder)))
            return true;
    }
    return false;
}

QList<OnboardingStep> onboardingSteps(bool installListed)
{
    QList<OnboardingStep> steps;
    for (OnboardingStep step : kAllOnboardingSteps) {
        if (step != OnboardingStep::Install || installListed)
            steps << step;
    }
    return steps;
}

// Walks the list by index until a step is not skipped. With Welcome, Permission, TryIt listed and
// access granted but not kept, +1 from Welcome passes Permission and gives TryIt; without access,
// +1 from Permission passes TryIt, leaves the list and gives none.
std::optional<OnboardingStep> stepAfter(const QList<OnboardingStep>& steps, OnboardingStep current, int delta,
                                        bool granted, bool permissionKept)
{
    const qsizetype position = steps.indexOf(current);
    // A zero delta has to stop here: the loop below would test the same index for ever if that
    // step were a skipped one.
    if (position < 0 || delta == 0)
        return std::nullopt;
    for (qsizetype i = position + delta; i >= 0 && i < steps.size(); i += delta) {
        const OnboardingStep step = steps[i];
        const bool skipped = (step == OnboardingStep::Permission && granted && !permissionKept)
                             || (step == OnboardingStep::TryIt && !granted);
        if (!skipped)
            return step;
    }
    return std::nullopt;
}

// A current step that is not listed is replaced by the first listed one that comes later in enum
// order, or by Welcome if there is none. So a stored Install that is no longer offered moves
// forward instead of showing a page absent from the bar.
OnboardingStep stepOnAppear(const QList<OnboardingStep>& steps, OnboardingStep current, bool completed)
{
    OnboardingStep step = current;
    if (!steps.contains(step)) {
        step = OnboardingStep::Welcome;
        for (OnboardingStep listed : steps) {
            if (listed > current) {
                step = listed;
                break;
            }
        }
    }
    // Until the tour has been completed, Welcome stands for the beginning, so a list that opens
    // with Install starts there. After completion Welcome stays Welcome.
    if (step == OnboardingStep::Welcome && !completed && !steps.isEmpty() && steps.first() != OnboardingStep::Welcome)
        step = steps.first();
    return step;
}

QString stepTitle(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::Install: return QStringLiteral("Install");
    case OnboardingStep::Welcome: return QStringLiteral("Sound");
    case OnboardingStep::Permission: return QStringLiteral("Permission");
    case OnboardingStep::TryIt: return QStringLiteral("Try it");
    case OnboardingStep::MakeItYours: return QStringLiteral("Customize");
    case OnboardingStep::Finish: return QStringLiteral("Done");
    }
    return {};
}

// Needs a valid `index`. The order of the tests at the end matters: Permission is done as soon as
// access is granted, even while it is the current step. With Permission at index 2 and the current
// step at 3, it is done if granted and a warning if not.
StepDot stepDot(const QList<OnboardingStep>& steps, qsizetype index, OnboardingStep current, bool granted)
{
    // A current step outside the list counts as position 0, so no step lies before it.
    const qsizetype c = std::max<qsizetype>(steps.indexOf(current), 0);
    const OnboardingStep step = steps[index];
    bool done = index < c;
    bool warning = false;
    if (step == OnboardingStep::Permission) {
        done = granted && index <= c;
        warning = !granted && index < c;
    } else if (step == OnboardingStep::TryIt) {
        done = granted && index < c;
        warning = !granted && index < c;
    }
    if (done)
        return StepDot::done;
    if (step == current)
        return StepDot::current;
    if (warning)
        return StepDot::warning;
    return StepDot::pending;
}

QString stepBarName(const QList<OnboardingStep>& steps, OnboardingStep current)
{
    const qsizetype c = std::max<qsizetype>(steps.indexOf(current), 0);
    return QStringLiteral("Step %1 of %2: %3").arg(c + 1).arg(steps.size()).arg(stepTitle(current));
}

// An empty label means no button, and the click handlers test the same labels. Install has no
// primary one, so it is left forwards through the secondary button.
StepFooter stepFooter(const QList<OnboardingStep>& steps, OnboardingStep current, bool granted)
{
    StepFooter footer;
    footer.back = !steps.isEmpty() && steps.first() != current;
    const QString next = QStringLiteral("Continue");
    switch (current) {
    case OnboardingStep::Install:
        footer.secondary = QStringLiteral("Keep it here");
        break;
    case OnboardingStep::Welcome:
    case OnboardingStep::TryIt:
        footer.primary = next;
        break;
    case OnboardingStep::Permission:
        // Until access is granted, Continue is disabled and "Not now" is the way forward; once it
        // is granted, the two swap and "Not now" goes away.
        if (!granted)
            footer.secondary = QStringLiteral("Not now");
        footer.primary = next;
        footer.primaryEnabled = granted;
        footer.primaryProminent = false;
        break;
    case OnboardingStep::MakeItYours:
        footer.secondary = QStringLiteral("Skip");
        footer.primary = next;
        break;
    case OnboardingStep::Finish:
        footer.primary = QStringLiteral("Start typing");
        break;
    }
    return footer;
}

// --- StepBarModel ---

void StepBarModel::update(const QList<OnboardingStep>& steps, OnboardingStep current, bool granted)
{
    const qsizetype c = std::max<qsizetype>(steps.indexOf(current), 0);
    QList<Row> rows;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Indexed by the enum's integer value, so the order of these names must match the order of
        // StepDot.
        static const char* const dots[] = {"done", "current", "warning", "pending"};
        rows.append({stepTitle(steps[i]), QLatin1String(dots[int(stepDot(steps, i, current, granted))]), i < c});
    }
    // A different number of rows resets the whole model. With an equal number, just the rows that
    // differ are replaced and announced, so a view can keep the rest as they are.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = rows[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

int StepBarModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant StepBarModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes and rows out of range, so the lookup below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole: return row.title;
    case NumberRole: return index.row() + 1;
    case DotRole: return row.dot;
    case ConnectorDoneRole: return row.connectorDone;
    case LastRole: return index.row() == m_rows.size() - 1;
    default: return {};
    }
}

QHash<int, QByteArray> StepBarModel::roleNames() const
{
    return {{TitleRole, "title"}, {NumberRole, "number"}, {DotRole, "dot"}, {ConnectorDoneRole, "connectorDone"},
            {LastRole, "last"}};
}

// --- OnboardingFlow ---

OnboardingFlow::OnboardingFlow(QObject* parent)
    : QObject(parent),
      m_installListed(&OnboardingFlow::installListedForThisCopy),
      m_takeBackOffered(&OnboardingFlow::takeBackOfferedForThisUser),
      m_scheduler(&mainScheduler())
{
}

OnboardingFlow::~OnboardingFlow()
{
    // Going away with the window counts as going off screen.
    disappear();
}

// Both followed signals feed the bar and footer. The refresh comes before stateChanged, so a
// listener reading the footer then finds the values of the new state.
void OnboardingFlow::setState(AppState* state)
{
    if (m_state == state)
        return;
    m_state = state;
    followState(m_connections, state, this, {&AppState::onboardingStepChanged, &AppState::hasAccessibilityChanged},
                &OnboardingFlow::refresh);
    refresh();
    emit stateChanged();
}

// Worked out anew on each call, so a changed answer from the predicate shows at the next refresh.
// The override is tested first and spares the call; an unset predicate means not listed.
QList<OnboardingStep> OnboardingFlow::steps() const
{
    return onboardingSteps(m_alwaysOfferInstall || (m_installListed && m_installListed()));
}

QString OnboardingFlow::stepRaw() const { return m_state ? rawValue(m_state->onboardingStep()) : QString(); }

QStringList OnboardingFlow::stepsRaw() const
{
    QStringList raw;
    for (OnboardingStep step : steps())
        raw << rawValue(step);
    return raw;
}

QString OnboardingFlow::barName() const
{
    return m_state ? stepBarName(steps(), m_state->onboardingStep()) : QString();
}

void OnboardingFlow::setLaunchAtLogin(bool value)
{
    if (m_launchAtLogin == value)
        return;
    m_launchAtLogin = value;
    emit launchAtLoginChanged();
}

// Bar and footer are both rebuilt before changed() goes out, so readers do not see one new and one
// old.
void OnboardingFlow::refresh()
{
    if (!m_state)
        return;
    const QList<OnboardingStep> listed = steps();
    const bool granted = m_state->hasAccessibility();
    m_bar.update(listed, m_state->onboardingStep(), granted);
    m_footer = stepFooter(listed, m_state->onboardingStep(), granted);
    if (granted != m_granted) {
        // Stored before the call, because accessibilityChanged() reads it to tell a grant from a
        // loss.
        m_granted = granted;
        accessibilityChanged();
    }
    emit changed();
}

// Writes the step to the state and leaves the redraw to the state's signal. When there is no step
// to go to, nothing changes.
void OnboardingFlow::advance(int delta)
{
    if (!m_state)
        return;
    const bool granted = m_state->hasAccessibility();
    // A grant the helper gave is taken back on the permission step, so the
    // tour keeps it within reach.
    const bool kept = granted && m_takeBackOffered && m_takeBackOffered();
    if (const auto next = stepAfter(steps(), m_state->onboardingStep(), delta, granted, kept))
        m_state->setOnboardingStep(*next);
}

// Moves one step forward whatever the label says; "Keep it here", "Not now" and "Skip" differ in
// wording alone.
void OnboardingFlow::secondary()
{
    if (!m_footer.secondary.isEmpty())
        advance(+1);
}

// Checks the footer again, so a call that does not come from an enabled button cannot pass the
// permission step without access.
void OnboardingFlow::primary()
{
    if (!m_state || m_footer.primary.isEmpty() || !m_footer.primaryEnabled)
        return;
    if (m_state->onboardingStep() == OnboardingStep::Finish)
        finish();
    else
        advance(+1);
}

void OnboardingFlow::appear()
{
    if (!m_state)
        return;
    m_shown = true;
    m_state->setIsOnboardingOpen(true);
    // Taken over before the refresh, so access that was already there does not look like a new
    // grant and start the timed move to TryIt.
    m_granted = m_state->hasAccessibility();
    // After the first run the switch shows what is set, never a fixed "on".
    setLaunchAtLogin(m_state->hasCompletedOnboarding() ? m_state->launchAtLogin() : true);
    m_state->setOnboardingStep(stepOnAppear(steps(), m_state->onboardingStep(), m_state->hasCompletedOnboarding()));
    refresh();
}

// Clears the open flag just when this object had set it through appear(). A second call, such as
// the destructor's after a normal close, therefore leaves the state alone.
void OnboardingFlow::disappear()
{
    if (m_state && m_shown)
        m_state->setIsOnboardingOpen(false);
    m_shown = false;
}

// The launch switch is held locally until here, so leaving the tour early does not store it. Going
// back to Welcome makes the next opening start there, and the close request comes last, when the
// state is fully written.
void OnboardingFlow::finish()
{
    if (!m_state)
        return;
    m_state->setLaunchAtLogin(m_launchAtLogin);
    m_state->setHasCompletedOnboarding(true);
    m_state->setOnboardingStep(OnboardingStep::Welcome);
    emit closeRequested();
}

// Acts on a grant that arrives while the permission step is on screen; a loss of access, or a
// grant during another step, moves nothing.
void OnboardingFlow::accessibilityChanged()
{
    if (!m_state || !m_granted || !m_shown
        || m_state->onboardingStep() != OnboardingStep::Permission)
        return;
    // Owned by the state, so closing the window does not cancel the move.
    QPointer<AppState> state = m_state;
    // The step is checked again when the delay ends: someone who has moved on within those 800 ms
    // is not pulled to TryIt. The guarded pointer covers a state destroyed in the meantime.
    m_scheduler->schedule(800ms, m_state, [state] {
        if (state && state->onboardingStep() == OnboardingStep::Permission)
            state->setOnboardingStep(OnboardingStep::TryIt);
    });
}

bool OnboardingFlow::takeBackOfferedForThisUser()
{
    return InputAccessHelper::grantedTo(::getuid());
}

bool OnboardingFlow::takeBackOfferedFor(unsigned uid, const QString& rulesFolder)
{
    return InputAccessHelper::grantedTo(uid, rulesFolder);
}

bool OnboardingFlow::installListedForThisCopy()
{
    // /proc/self/exe links to the running executable, so this finds the copy really in use,
    // whatever path or link started it. With no bundle root around it there is nothing to install,
    // and the step is left out.
    const QString root = bundleRootOf(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    if (root.isEmpty())
        return false;
    const BundleLocation location = bundleLocation(root, QDir::homePath(), removableMountPoints());
    return installStepListed(location, root,
                             {QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                              QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)});
}

}  // namespace tacta
