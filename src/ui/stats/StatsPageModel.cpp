/*
 * Turns typing statistics into formatted values for a QML page, and carries out that page's reset
 * and export. Either setContext or the second constructor leads to attach, which keeps the state
 * and store pointers and passes their change signals on as the model's own. The getters cache
 * nothing: each call reads the current figures, has the statspage functions do the sums and
 * formats the result for the default locale. Without a state they work on zeros and empty
 * statistics. What depends on the desktop or the clock goes through m_environment, which a caller
 * can replace.
 */
#include "ui/stats/StatsPageModel.h"

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "platform/DesktopApps.h"
#include "platform/OpenedDisplay.h"
#include "platform/UserFile.h"
#include "dbus/FileManager.h"
#include "model/StoredJson.h"
#include "stats/StatsJson.h"
#include "ui/stats/StatsPageRules.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QVariantMap>

namespace tacta {

StatsPageModel::Environment StatsPageModel::Environment::system()
{
    Environment env;
    env.findApp = [](const QString& id) -> std::optional<InstalledApp> {
        const std::optional<DesktopApp> app = findDesktopApp(id);
        // An identifier with no desktop entry gives nullopt, and topApps then shows the bare
        // identifier without an icon.
        return app ? std::optional<InstalledApp>(InstalledApp{app->name, iconFile(app->icon, dataFolders())})
                   : std::nullopt;
    };
    // Wayland tells no client which application is in front, nor when a prompt holds the keyboard.
    const bool x11 = openedDisplay().isX11();
    env.perAppCounts = x11;
    env.promptsSilenced = x11;
    env.reveal = [](const QString& path) {
        showInFileManager(path, QDBusConnection::sessionBus(),
                          [](const QUrl& folder) { QDesktopServices::openUrl(folder); });
    };
    return env;
}

// State and store stay unset until setContext is called; until then the figures are those of empty
// statistics.
StatsPageModel::StatsPageModel(QObject* parent) : QObject(parent), m_environment(Environment::system()) {}

StatsPageModel::StatsPageModel(AppState& state, StatsStore& store, Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment))
{
    attach(&state, &store);
}

// The two pointers are read from the context here and kept. Setting the same context again returns
// early, so it neither reconnects nor notifies; a null context detaches the model.
void StatsPageModel::setContext(ViewContext* context)
{
    if (m_context == context)
        return;
    m_context = context;
    attach(context ? context->state : nullptr, context ? context->statsStore : nullptr);
    Q_EMIT contextChanged();
}

void StatsPageModel::attach(AppState* state, StatsStore* store)
{
    // The old objects must be disconnected before the pointers are replaced. Otherwise a former
    // state would go on triggering updates, and attaching the same one twice would deliver each
    // signal twice.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_state = state;
    m_store = store;
    if (m_state) {
        connect(m_state, &AppState::keysTodayChanged, this, &StatsPageModel::figuresChanged);
        connect(m_state, &AppState::streakChanged, this, &StatsPageModel::figuresChanged);
        connect(m_state, &AppState::statsChanged, this, &StatsPageModel::figuresChanged);
    }
    if (m_store)
        connect(m_store, &StatsStore::saveProblemChanged, this, &StatsPageModel::saveProblemChanged);
    // Emitted even when both pointers are null, so that bindings drop the former figures and read
    // the empty ones.
    Q_EMIT figuresChanged();
    Q_EMIT saveProblemChanged();
}

QString StatsPageModel::saveProblem() const
{
    return m_store ? m_store->saveProblem().value_or(QString()) : QString();
}

// Returns a reference, so the fallback is a static object that outlives the call; a local one
// would dangle.
const StatsData& StatsPageModel::stats() const
{
    static const StatsData empty;
    return m_state ? m_state->stats() : empty;
}

QString StatsPageModel::keysToday() const
{
    return statspage::groupedCount(m_state ? m_state->keysToday() : 0, QLocale());
}

QString StatsPageModel::currentStreak() const
{
    return statspage::dayCountText(m_state ? m_state->streak() : 0);
}

QString StatsPageModel::bestStreak() const
{
    return statspage::dayCountText(statspage::bestStreakShown(stats(), m_state ? m_state->streak() : 0));
}

QString StatsPageModel::bestWPM() const
{
    return QString::number(stats().bestWPM);
}

QVariantList StatsPageModel::chartBars() const
{
    const QLocale locale;
    QVariantList bars;
    const auto computed = statspage::chartBars(stats(), m_environment.calendar.now(),
                                               m_environment.calendar.zone(), locale);
    for (const statspage::ChartBar& bar : computed) {
        // QML numbers are doubles, exact for whole numbers up to 2^53. The text is made from the
        // integer itself, so it does not depend on that conversion.
        bars.append(QVariantMap{
            {QStringLiteral("total"), double(bar.total)},
            {QStringLiteral("totalText"), statspage::groupedCount(bar.total, locale)},
            {QStringLiteral("today"), bar.today},
            {QStringLiteral("label"), bar.axisLabel},
            {QStringLiteral("dateText"), locale.toString(bar.date, QLocale::LongFormat)},
        });
    }
    return bars;
}

namespace {
// Shared by chartTicks and chartTop so that both follow the same scale. The maximum starts at 0,
// so no bars, or only empty days, ask for the ticks of 0.
std::vector<std::int64_t> ticksFor(const std::vector<statspage::ChartBar>& bars)
{
    std::int64_t largest = 0;
    for (const auto& bar : bars)
        largest = std::max(largest, bar.total);
    return statspage::axisTicks(largest);
}
}  // namespace

QVariantList StatsPageModel::chartTicks() const
{
    const QLocale locale;
    QVariantList ticks;
    for (std::int64_t tick : ticksFor(statspage::chartBars(stats(), m_environment.calendar.now(),
                                                           m_environment.calendar.zone(), locale)))
        ticks.append(QVariantMap{{QStringLiteral("value"), double(tick)},
                                 {QStringLiteral("text"), statspage::groupedCount(tick, locale)}});
    return ticks;
}

// The last tick is the top of the scale: ticks of 0, 50 and 100 give 100. axisTicks must return at
// least one tick, even for 0, because back() on an empty vector is undefined.
double StatsPageModel::chartTop() const
{
    return double(ticksFor(statspage::chartBars(stats(), m_environment.calendar.now(), m_environment.calendar.zone(),
                                                QLocale()))
                      .back());
}

// Puts the chart into one sentence of text, the days parted by semicolons. The "14 days" is fixed
// wording, while the bars come from statspage::chartBars, so a change to the span there needs a
// change here too.
QString StatsPageModel::chartDescription() const
{
    const QLocale locale;
    QStringList parts;
    for (const auto& bar : statspage::chartBars(stats(), m_environment.calendar.now(),
                                                m_environment.calendar.zone(), locale))
        parts << tr("%1: %2 keys").arg(locale.toString(bar.date, QLocale::ShortFormat),
                                       statspage::groupedCount(bar.total, locale));
    return tr("Keys per day, last 14 days. ") + parts.join(QStringLiteral("; "));
}

QVariantList StatsPageModel::rows() const
{
    const QLocale locale;
    QVariantList rows;
    // The fraction is passed on as computed by rowSums; only the sum is turned into text.
    for (const statspage::RowSum& row : statspage::rowSums(stats())) {
        rows.append(QVariantMap{
            {QStringLiteral("label"), row.label},
            {QStringLiteral("sumText"), statspage::groupedCount(row.sum, locale)},
            {QStringLiteral("fraction"), row.fraction},
        });
    }
    return rows;
}

QVariantList StatsPageModel::topApps() const
{
    const QLocale locale;
    QVariantList apps;
    for (const statspage::AppCount& app : statspage::topApps(stats())) {
        // An environment may leave findApp unset; calling an empty std::function would throw, so
        // it is tested first.
        const std::optional<InstalledApp> installed =
            m_environment.findApp ? m_environment.findApp(app.id) : std::nullopt;
        // Name and icon fall back separately: an application found with an empty name shows its
        // identifier but can still have its icon. The icon path becomes a file URL, or an empty
        // string where there is none.
        apps.append(QVariantMap{
            {QStringLiteral("id"), app.id},
            {QStringLiteral("name"), installed && !installed->name.isEmpty() ? installed->name : app.id},
            {QStringLiteral("iconSource"), installed && !installed->iconFile.isEmpty()
                                               ? QUrl::fromLocalFile(installed->iconFile).toString()
                                               : QString()},
            {QStringLiteral("countText"), statspage::groupedCount(app.count, locale)},
        });
    }
    return apps;
}

QString StatsPageModel::topAppsNote() const
{
    return m_environment.perAppCounts
               ? QString()
               : tr("This session does not say which application is in front, so keys are counted "
                    "under \"unknown\". Per-application counts need an X11 session.");
}

QString StatsPageModel::footer() const
{
    const QString counts = tr("Only counts are stored: never which keys you pressed or what you typed.");
    return counts + QLatin1Char(' ')
           + (m_environment.promptsSilenced
                  ? tr("Nothing is counted while the screen is locked or a password prompt holds the keyboard.")
                  : tr("Nothing is counted while the screen is locked."));
}

QString StatsPageModel::exportFileName() const
{
    return statspage::exportFileName(m_environment.calendar.now(), m_environment.calendar.zone());
}

QUrl StatsPageModel::exportFolder() const
{
    // The platform can name a documents folder that does not exist, so it is used only if it is a
    // directory; otherwise the home folder is taken.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

QUrl StatsPageModel::exportProposal() const
{
    // Joined as a local path and only then made a URL, so characters such as "#" in a folder name
    // are encoded properly.
    return QUrl::fromLocalFile(QDir(exportFolder().toLocalFile()).filePath(exportFileName()));
}

void StatsPageModel::askReset()
{
    setConfirmingReset(true);
}

void StatsPageModel::cancelReset()
{
    setConfirmingReset(false);
}

// Does not look at the confirming flag: asking first is up to the caller. Without a store this
// only ends the question.
void StatsPageModel::confirmReset()
{
    if (m_store)
        m_store->reset();
    setConfirmingReset(false);
}

bool StatsPageModel::exportTo(const QUrl& location)
{
    const QString path = location.toLocalFile();
    // toLocalFile is empty for a URL that is not a local file, such as an https one. This exit
    // leaves the error text as it was; only a failed write sets it.
    if (path.isEmpty() || !m_store)
        return false;
    // The user's own file in the user's chosen place, not one of Tacta's.
    if (!writeUserFile(path, encodeStoredJSON(statsToJson(m_store->data())))) {
        setExportError(tr("The statistics could not be saved to “%1”. Check that the folder exists and "
                          "that you may write to it.")
                           .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // A successful export clears the message of an earlier failure before the file is revealed.
    // Revealing is optional and does not affect the result.
    setExportError({});
    if (m_environment.reveal)
        m_environment.reveal(path);
    return true;
}

void StatsPageModel::clearExportError()
{
    setExportError({});
}

// Notifies only on a real change, so cancelling when no question is open emits nothing.
void StatsPageModel::setConfirmingReset(bool on)
{
    if (m_confirmingReset == on)
        return;
    m_confirmingReset = on;
    Q_EMIT confirmingResetChanged();
}

// An empty text means no error. A second failure with the same text emits no signal, unless the
// error was cleared in between.
void StatsPageModel::setExportError(const QString& text)
{
    if (m_exportError == text)
        return;
    m_exportError = text;
    Q_EMIT exportErrorChanged();
}

}  // namespace tacta
