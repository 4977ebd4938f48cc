/*
 * Runs the whole update path against a local web server: feed, download, verification, staging,
 * and the swap of the installed copy. The fixture makes keys, an old copy and a new tree; a test
 * packs a release, publishes a signed feed, starts an engine and waits for what the Recorder hears
 * from it. Time for the engine comes from a fake clock, while waitFor uses real time for the
 * network. Publishing has to come before the check that should read it. Tests that refuse an
 * update also verify that the old copy still runs.
 */
#include "updates/ArchiveVerify.h"
#include "updates/ArchiveWriter.h"
#include "updates/Release.h"
#include "updates/UpdateEngine.h"

#include "FakeCopy.h"
#include "HttpsServer.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace tacta;

bool waitFor(const std::function<bool()>& done)
{
    // Two minutes of real time, independent of the fake clock. The loop handles events between
    // looks at the condition, because results delivered through the event loop could not arrive if
    // it merely slept.
    QDeadlineTimer deadline(120000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a reader gets the old
    // contents or the new, not a half-written feed. A failed ASSERT here leaves just this helper,
    // not the calling test.
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
}

// Records what the framework tells the application.
struct Recorder : UpdateDelegate {
    int cycles = 0;
    std::optional<UpdateError> lastCycleError;
    std::optional<UpdateError> notFound;
    std::optional<UpdateItem> found;
    std::optional<UpdateItem> ready;
    std::function<void()> installNow;
    std::optional<UpdateError> aborted;

    // An empty result means no objection, so every check goes ahead.
    std::optional<UpdateError> mayPerformCheck(CheckKind) override { return std::nullopt; }
    void willInstallOnQuit(const UpdateItem& item, std::function<void()> now) override
    {
        ready = item;
        // Kept so that a test can choose when to install; it is empty until an update is ready.
        installNow = std::move(now);
    }
    void didFindValidUpdate(const UpdateItem& item) override { found = item; }
    void didNotFindUpdate(const UpdateError& error) override { notFound = error; }
    void didFinishCycle(CheckKind, const std::optional<UpdateError>& error) override
    {
        ++cycles;
        lastCycleError = error;
    }
    void didAbort(const UpdateError& error) override { aborted = error; }
};

// A release server, a copy of build 200 in apps/Tacta and a release of build 215.
class UpdateFromServer : public ::testing::Test {
public:
    void SetUp() override
    {
        // New keys for each test, made first because the releases, the feeds and the engine's
        // configuration all use them.
        keys = generateMinisignKeyPair();
        ASSERT_TRUE(QDir().mkpath(web()));
        ASSERT_TRUE(test::makeFakeCopy(bundle(), QStringLiteral("2.0"), QStringLiteral("200")));
        ASSERT_TRUE(test::makeFakeCopy(dir.file(QStringLiteral("new")), QStringLiteral("2.1"), QStringLiteral("215")));
    }

    QString web() const { return dir.file(QStringLiteral("web")); }
    QString bundle() const { return dir.file(QStringLiteral("apps/Tacta")); }
    QString data() const { return dir.file(QStringLiteral("data")); }

    // Packs a tree (or what `fill` writes) and describes it as the server has it.
    FeedEntry release(const test::WebServer& server, const QString& name, const QString& tree = {},
                      const std::function<void(ArchiveWriter&)>& fill = {}, const QString& build = QStringLiteral("215"))
    {
        const QString archive = web() + u'/' + name;
        // With fill the archive can hold anything, and the entry is put together by hand with the
        // true length, hash and signature, so that the contents are the one thing wrong. Without
        // it makeRelease packs a tree and describes it; build is not used then.
        if (fill) {
            ArchiveWriter writer(archive);
            fill(writer);
            // Closing must come first: the length, hash and signature below are taken from the
            // finished file.
            EXPECT_FALSE(writer.close());
            QFile file(archive);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            FeedEntry entry;
            entry.version = QStringLiteral("2.1");
            entry.build = build;
            entry.url = server.url(name);
            entry.length = file.size();
            entry.sha256 = fileSha256(archive);
            entry.signature = minisignSign(file, keys.secretKey, archiveTrustedComment(name, build));
            return entry;
        }
        ReleaseInput input;
        input.tree = tree.isEmpty() ? dir.file(QStringLiteral("new")) : tree;
        input.archive = archive;
        input.url = server.url(name);
        input.releaseNotes = QStringLiteral("# 2.1\n- Quieter spacebar");
        const ReleaseResult result = makeRelease(input, keys.secretKey);
        EXPECT_TRUE(result.entry) << result.error.toStdString();
        // A function that returns a value cannot use ASSERT, so a failure is recorded above and an
        // empty entry lets the test carry on.
        return result.entry.value_or(FeedEntry{});
    }

    // The engine's idea of now.
    QDateTime now() const
    {
        return QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(clock.wall().time_since_epoch()).count(), Qt::UTC);
    }

    void publish(const QList<FeedEntry>& entries, std::optional<QDateTime> expires = {},
                 const MinisignSecretKey* signer = nullptr, const QDateTime& published = {})
    {
        // By default the feed expires in seven days by the fake clock, is signed with the
        // fixture's key and has no publication date. Tests change one of these to get an expired,
        // foreign or dated feed.
        Feed feed{expires.value_or(now().addDays(7)), entries, published};
        const QByteArray json = feedJson(feed);
        writeFile(web() + QStringLiteral("/feed.json"), json);
        // Signs the very bytes written above; making the JSON a second time could give a signature
        // for other bytes.
        writeFile(web() + QStringLiteral("/feed.json.minisig"), signFeed(json, signer ? *signer : keys.secretKey));
    }

    std::unique_ptr<UpdateEngine> engine(const test::WebServer& server, const QUrl& feedUrl = {})
    {
        UpdateEngineConfig config;
        config.feedUrl = feedUrl.isEmpty() ? server.url(QStringLiteral("feed.json")) : feedUrl;
        config.publicKey = minisignPublicKeyText(keys.publicKey);
        config.dataFolder = data();
        config.bundleRoot = bundle();
        // Matches the build of the copy made in SetUp.
        config.system = runningSystem(QStringLiteral("200"));
        config.displayVersion = QStringLiteral("2.0");
        if (!server.certificate().isNull())
            config.network.extraAuthorities = {server.certificate()};
        // One fake clock serves both as the time and as the scheduler, so advancing it also brings
        // scheduled checks due.
        config.clock = &clock;
        config.scheduler = &clock;
        // Notes the path instead of starting a program, so a test can tell an install with
        // relaunch from one without.
        config.relaunch = [this](const QString& executable) { relaunched = executable; };
        auto made = std::make_unique<UpdateEngine>(std::move(config));
        made->setDelegate(&recorder);
        return made;
    }

    // Whatever happened, the copy in apps/ is whole and nothing else lies beside it.
    void expectCopy(const QByteArray& runs)
    {
        // Running the copy proves more than its presence: the line it prints names the version and
        // build actually in place.
        EXPECT_EQ(test::runCopy(bundle()), runs);
        EXPECT_EQ(QDir(dir.file(QStringLiteral("apps"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Tacta")});
    }

    test::TempDir dir;
    // The engine keeps pointers to the clock and the recorder, and its relaunch function uses the
    // fixture. Tests hold their engines in local variables, so the engines are gone before these
    // members.
    test::FakeClock clock;
    MinisignKeyPair keys;
    Recorder recorder;
    QString relaunched;
};

TEST_F(UpdateFromServer, AScheduledCheckDownloadsVerifiesAndInstallsAtQuit)
{
    test::WebServer server(web(), true);
    ASSERT_TRUE(server.isRunning());
    publish({release(server, QStringLiteral("tacta-215.tar.zst"))});
    auto updates = engine(server);
    // start returns an error or nothing, so false means that it started.
    ASSERT_FALSE(updates->start());
    EXPECT_FALSE(updates->lastCheckDate().isValid());

    clock.advanceSeconds(59);
    EXPECT_EQ(recorder.cycles, 0);  // one minute after launch, not before
    clock.advanceSeconds(1);
    ASSERT_TRUE(waitFor([&] { return recorder.ready || recorder.aborted; }));
    ASSERT_FALSE(recorder.aborted) << recorder.aborted->description.toStdString();
    EXPECT_EQ(recorder.ready->displayVersion, QStringLiteral("2.1"));
    EXPECT_EQ(recorder.ready->versionText, QStringLiteral("215"));
    EXPECT_EQ(updates->session()->state(), UpdateSession::Ready);
    EXPECT_EQ(updates->session()->releaseNotes(), QStringLiteral("# 2.1\n- Quieter spacebar"));
    EXPECT_TRUE(updates->lastCheckDate().isValid());
    expectCopy("tacta 2.0 200");  // nothing goes in before quit

    // The state is the user's alone.
    EXPECT_EQ(QFileInfo(updates->stateFile()).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    EXPECT_TRUE(updates->installOnQuit());
    EXPECT_TRUE(relaunched.isEmpty());  // quitting installs without starting it
    expectCopy("tacta 2.1 215");        // the next start is the new version
    // The update was used up by the first call; a second one has nothing to install.
    EXPECT_FALSE(updates->installOnQuit());

    // The next check waits a day.
    const int cycles = recorder.cycles;
    // The clock stood at 60 seconds when the check ran. Another 86,339 bring it to 86,399, which
    // is still less than a day after that check, so the count must not move.
    clock.advanceSeconds(24 * 3600 - 61);
    EXPECT_EQ(recorder.cycles, cycles);
}

TEST_F(UpdateFromServer, InstallNowSwapsAndRelaunchesTheNewCopy)
{
    test::WebServer server(web(), true);
    ASSERT_TRUE(server.isRunning());
    publish({release(server, QStringLiteral("tacta-215.tar.zst"))});
    auto updates = engine(server);
    ASSERT_FALSE(updates->start());
    // A check asked for by the user needs no advance of the clock, and it stops at Found until
    // install is called.
    updates->checkForUpdates();
    ASSERT_TRUE(waitFor([&] { return recorder.cycles > 0; }));
    EXPECT_EQ(updates->session()->state(), UpdateSession::Found);
    EXPECT_TRUE(updates->session()->windowWanted());
    updates->session()->install();
    ASSERT_TRUE(waitFor([&] { return recorder.ready || recorder.aborted; }));
    ASSERT_TRUE(recorder.ready);
    EXPECT_EQ(updates->session()->bytesReceived(), updates->session()->bytesTotal());
    // Ready was asserted above; without it installNow would be empty, and calling it would throw.
    recorder.installNow();
    EXPECT_EQ(relaunched, bundle() + QStringLiteral("/bin/tacta"));
    expectCopy("tacta 2.1 215");
}

// The staging folder replaced by a link to someone else's folder: neither the
// clean-up at start nor a download nor its failure touches what it points
// at, and the update is not staged there.
TEST_F(UpdateFromServer, AStagingFolderReplacedByALinkIsLeftAlone)
{
    test::WebServer server(web(), true);
    ASSERT_TRUE(server.isRunning());
    publish({release(server, QStringLiteral("tacta-215.tar.zst"))});
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("victim/sub"))));
    // Nothing has created the data folder yet, and the link below needs a place to lie in.
    ASSERT_TRUE(QDir().mkpath(data()));
    writeFile(dir.file(QStringLiteral("victim/file1")), "one");
    writeFile(dir.file(QStringLiteral("victim/sub/file2")), "two");
    // The target is relative to the folder holding the link, so from data it leads to the victim
    // folder beside it.
    ASSERT_TRUE(QFile::link(QStringLiteral("../victim"), data() + QStringLiteral("/UpdateStaging")));
    const auto victimIntact = [&] {
        EXPECT_TRUE(QFileInfo(data() + QStringLiteral("/UpdateStaging")).isSymLink());
        EXPECT_EQ(QDir(dir.file(QStringLiteral("victim"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({QStringLiteral("file1"), QStringLiteral("sub")}));
        EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("victim/sub/file2"))));
    };

    auto updates = engine(server);
    ASSERT_FALSE(updates->start());
    // Checked once after start, for the clean-up, and again after the failed download.
    victimIntact();
    updates->checkForUpdates();
    ASSERT_TRUE(waitFor([&] { return recorder.cycles > 0; }));
    ASSERT_EQ(updates->session()->state(), UpdateSession::Found);
    updates->session()->install();
    ASSERT_TRUE(waitFor([&] { return recorder.ready || recorder.aborted; }));
    EXPECT_FALSE(recorder.ready);
    ASSERT_TRUE(recorder.aborted);
    // The update is found as usual; it is the download that fails, as its staging folder is not a
    // real folder.
    EXPECT_EQ(recorder.aborted->code, updateError::downloadFailed);
    victimIntact();
    expectCopy("tacta 2.0 200");
}

TEST_F(UpdateFromServer, ACopyInAFolderOthersMayChangeDoesNotUpdateItself)
{
    test::WebServer server(web(), true);
    ASSERT_TRUE(server.isRunning());
    publish({release(server, QStringLiteral("tacta-215.tar.zst"))});
    const QString apps = dir.file(QStringLiteral("apps"));
    ASSERT_TRUE(QDir().mkpath(apps + QStringLiteral("/.Tacta-old-1A2B3C4D")));
    ASSERT_EQ(::chmod(QFile::encodeName(apps).constData(), 01777), 0);
    auto updates = engine(server);
    // The result is kept and the permissions are put back before any ASSERT can leave the test, so
    // the folder does not stay open to others.
    const auto error = updates->start();
    ::chmod(QFile::encodeName(apps).constData(), 0755);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, updateError::sharedFolder);
    EXPECT_TRUE(QFileInfo::exists(apps + QStringLiteral("/.Tacta-old-1A2B3C4D"))) << "not ours to clean up";
    EXPECT_EQ(test::runCopy(bundle()), "tacta 2.0 200");
}

// A mirror serving an older feed, still fresh, would hide a newer release.
TEST_F(UpdateFromServer, AFeedOlderThanOneSeenIsRefusedAfterARestartToo)
{
    test::WebServer server(web(), true);
    ASSERT_TRUE(server.isRunning());
    const FeedEntry newer = release(server, QStringLiteral("tacta-215.tar.zst"));
    const QDateTime made = now();
    const auto checkNow = [&](UpdateEngine& updates) {
        // Clearing the recorder sets cycles back to 0. Otherwise the wait would end at once on the
        // previous check, and old errors would look new.
        recorder = Recorder{};
        updates.checkForUpdateInformation();
        EXPECT_TRUE(waitFor([&] { return recorder.cycles > 0; }));
    };
    {
        publish({newer}, {}, nullptr, made);
        auto updates = engine(server);
        ASSERT_FALSE(updates->start());
        checkNow(*updates);
        EXPECT_FALSE(recorder.lastCycleError) << recorder.lastCycleError->description.toStdString();

        // The same feed again is fine; an older one, or an undated one, is not.
        checkNow(*updates);
        EXPECT_FALSE(recorder.lastCycleError);
        // One second older is enough to be refused, and so is a feed without a date once a dated
        // one has been seen. Both feeds are empty: had one been accepted, the check would have
        // reported that there is no update, which is what notFound rules out.
        for (const QDateTime& older : {made.addSecs(-1), QDateTime()}) {
            publish({}, {}, nullptr, older);
            checkNow(*updates);
            ASSERT_TRUE(recorder.lastCycleError);
            EXPECT_EQ(recorder.lastCycleError->code, updateError::feedRefused);
            EXPECT_FALSE(recorder.notFound) << "the older feed hid the release";
        }
    }
    // Remembered across launches.
    auto updates = engine(server);
    // The first engine is gone, and the old feed is still published. This engine shares nothing
    // with it but the data folder, so the date must have been stored there.
    ASSERT_FALSE(updates->start());
    checkNow(*updates);
    ASSERT_TRUE(recorder.lastCycleError);
    EXPECT_EQ(recorder.lastCycleError->code, updateError::feedRefused);
    // A newer feed is read again.
    publish({}, {}, nullptr, made.addSecs(60));
    checkNow(*updates);
    // The newer feed has no entries, so finding no update is the right result and may come with an
    // error of its own. Just the refusal of the feed is ruled out.
    EXPECT_FALSE(recorder.lastCycleError && recorder.lastCycleError->code == updateError::feedRefused);
    EXPECT_TRUE(recorder.notFound);
}

// A signed feed dated far ahead is refused and not remembered, so the honest
// feed after it is still read.
TEST_F(UpdateFromServer, AFeedDatedFarAheadIsRefusedWithoutLockingOutLaterFeeds)
{
    test::WebServer server(web(), true);
    ASSERT_TRUE(server.isRunning());
    const FeedEntry newer = release(server, QStringLiteral("tacta-215.tar.zst"));
    const QDateTime farAhead = QDateTime::fromString(QStringLiteral("9999-12-31T00:00:00Z"), Qt::ISODate);
    auto updates = engine(server);
    ASSERT_FALSE(updates->start());
    // The expiry moves out with the publication date, so the feed cannot be refused for having
    // expired.
    publish({}, farAhead, nullptr, farAhead);
    recorder = Recorder{};
    updates->checkForUpdateInformation();
    ASSERT_TRUE(waitFor([&] { return recorder.cycles > 0; }));
    ASSERT_TRUE(recorder.lastCycleError);
    EXPECT_EQ(recorder.lastCycleError->code, updateError::feedRefused);

    // This date is thousands of years older than the refused one. Had that been remembered, this
    // feed would be refused as older.
    publish({newer}, {}, nullptr, now());
    recorder = Recorder{};
    updates->checkForUpdateInformation();
    ASSERT_TRUE(waitFor([&] { return recorder.cycles > 0; }));
    EXPECT_FALSE(recorder.lastCycleError) << recorder.lastCycleError->description.toStdString();
    EXPECT_FALSE(recorder.notFound) << "the honest feed's release was not seen";
}

TEST_F(UpdateFromServer, RefusesEveryBadUpdateAndKeepsTheOldCopy)
{
    test::WebServer server(web(), true);
    ASSERT_TRUE(server.isRunning());
    // Both servers serve the same folder, so the files are identical and the missing encryption is
    // the one difference.
    test::WebServer plain(web(), false);
    ASSERT_TRUE(plain.isRunning());
    const MinisignKeyPair stranger = generateMinisignKeyPair();

    struct Case {
        const char* name;
        std::function<void(UpdateFromServer&)> publish;
        QUrl feedUrl;
        bool starts = true;
    };
    const auto copyWith = [](const std::function<void(ArchiveWriter&)>& extra) {
        // The extra entry follows a complete copy, so a refusal cannot be blamed on a missing
        // file. It is captured by value because the returned function outlives the argument.
        return [extra](ArchiveWriter& w) {
            w.addFile(QStringLiteral("bin/tacta"), "#!/bin/sh\necho tacta 2.1 215\n", 0755);
            w.addFile(QStringLiteral("share/tacta/build-info.json"), R"({"version": "2.1", "build": "215"})");
            extra(w);
        };
    };
    const Case cases[] = {
        {"wrong signature", [&](UpdateFromServer& t) {
             FeedEntry e = t.release(server, QStringLiteral("a.tar.zst"));
             QFile file(t.web() + QStringLiteral("/a.tar.zst"));
             file.open(QIODevice::ReadOnly);
             // The archive, the hash and the trusted comment are right; the signature is made with
             // a key the engine does not know.
             e.signature = minisignSign(file, stranger.secretKey, archiveTrustedComment(QStringLiteral("a.tar.zst"), e.build));
             t.publish({e});
         }, {}},
        {"signature for another build", [&](UpdateFromServer& t) {
             FeedEntry e = t.release(server, QStringLiteral("a.tar.zst"));
             QFile file(t.web() + QStringLiteral("/a.tar.zst"));
             file.open(QIODevice::ReadOnly);
             // A valid signature by the right key, but its comment names build 214 while the entry
             // says 215. This keeps a signature from being reused for another build.
             e.signature = minisignSign(file, t.keys.secretKey, archiveTrustedComment(QStringLiteral("a.tar.zst"), QStringLiteral("214")));
             t.publish({e});
         }, {}},
        {"wrong hash", [&](UpdateFromServer& t) {
             FeedEntry e = t.release(server, QStringLiteral("a.tar.zst"));
             // 64 hex digits, the form of a real SHA-256, so it is refused for not matching and
             // not for its shape.
             e.sha256 = QByteArray(64, 'a');
             t.publish({e});
         }, {}},
        {"wrong length", [&](UpdateFromServer& t) {
             FeedEntry e = t.release(server, QStringLiteral("a.tar.zst"));
             e.length -= 1;
             t.publish({e});
         }, {}},
        {"truncated download", [&](UpdateFromServer& t) {
             FeedEntry e = t.release(server, QStringLiteral("a.tar.zst"));
             // The entry keeps the length and hash of the whole archive, so a shortened answer
             // cannot match them.
             e.url.setQuery(QStringLiteral("truncate"));
             t.publish({e});
         }, {}},
        {"archive with ../", [&](UpdateFromServer& t) {
             t.publish({t.release(server, QStringLiteral("a.tar.zst"), {}, copyWith([](ArchiveWriter& w) {
                 w.addFile(QStringLiteral("../../escaped"), "x");
             }))});
         }, {}},
        {"archive with an absolute path", [&](UpdateFromServer& t) {
             t.publish({t.release(server, QStringLiteral("a.tar.zst"), {}, copyWith([&t](ArchiveWriter& w) {
                 // The very path checked at the end of each case, so an entry written there would
                 // be noticed.
                 w.addFile(t.dir.file(QStringLiteral("escaped")), "x");
             }))});
         }, {}},
        {"archive with a link leaving the tree", [&](UpdateFromServer& t) {
             t.publish({t.release(server, QStringLiteral("a.tar.zst"), {}, copyWith([](ArchiveWriter& w) {
                 // From share the first step up reaches the top of the tree, and the next two
                 // leave it.
                 w.addSymlink(QStringLiteral("share/home"), QStringLiteral("../../.."));
             }))});
         }, {}},
        {"archive without bin/tacta", [&](UpdateFromServer& t) {
             t.publish({t.release(server, QStringLiteral("a.tar.zst"), {}, [](ArchiveWriter& w) {
                 w.addFile(QStringLiteral("share/tacta/build-info.json"), R"({"version": "2.1", "build": "215"})");
             })});
         }, {}},
        {"a lower build in the feed", [&](UpdateFromServer& t) {
             test::makeFakeCopy(t.dir.file(QStringLiteral("old")), QStringLiteral("1.9"), QStringLiteral("150"));
             t.publish({t.release(server, QStringLiteral("a.tar.zst"), t.dir.file(QStringLiteral("old")))});
         }, {}},
        {"the same build in the feed", [&](UpdateFromServer& t) {
             test::makeFakeCopy(t.dir.file(QStringLiteral("same")), QStringLiteral("2.0"), QStringLiteral("200"));
             t.publish({t.release(server, QStringLiteral("a.tar.zst"), t.dir.file(QStringLiteral("same")))});
         }, {}},
        {"a lower build inside a higher entry", [&](UpdateFromServer& t) {
             test::makeFakeCopy(t.dir.file(QStringLiteral("old")), QStringLiteral("1.9"), QStringLiteral("150"));
             FeedEntry e = t.release(server, QStringLiteral("a.tar.zst"), t.dir.file(QStringLiteral("old")));
             // The entry claims 215 and the archive is signed again to agree with it, while length
             // and hash were right already. Only the build-info.json inside still says 150, so the
             // contents have to be compared with the entry after unpacking.
             e.build = QStringLiteral("215");
             QFile file(t.web() + QStringLiteral("/a.tar.zst"));
             file.open(QIODevice::ReadOnly);
             e.signature = minisignSign(file, t.keys.secretKey, archiveTrustedComment(QStringLiteral("a.tar.zst"), e.build));
             t.publish({e});
         }, {}},
        {"archive over plain http", [&](UpdateFromServer& t) {
             FeedEntry e = t.release(server, QStringLiteral("a.tar.zst"));
             // The feed itself still comes over https; just the archive's address is changed.
             e.url = plain.url(QStringLiteral("a.tar.zst"));
             t.publish({e});
         }, {}},
        {"feed over plain http", [&](UpdateFromServer& t) { t.publish({t.release(server, QStringLiteral("a.tar.zst"))}); },
         plain.url(QStringLiteral("feed.json")), false},
        {"expired feed", [&](UpdateFromServer& t) {
             t.publish({t.release(server, QStringLiteral("a.tar.zst"))}, t.now().addSecs(-60));
         }, {}},
        {"feed signed by someone else", [&](UpdateFromServer& t) {
             // The entry and its archive signature are good. The feed has to be refused for its
             // own signature.
             t.publish({t.release(server, QStringLiteral("a.tar.zst"))}, t.now().addDays(1),
                       &stranger.secretKey);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = Recorder{};
        // A fresh data folder for each case: a remembered feed date, a stored state or a staged
        // file from the case before could otherwise decide this one.
        QDir(data()).removeRecursively();
        c.publish(*this);
        auto updates = engine(server, c.feedUrl);
        const auto startError = updates->start();
        // The feed address over plain http is refused at start, before any request; the other
        // cases must start and fail later.
        EXPECT_EQ(startError.has_value(), !c.starts);
        if (c.starts) {
            updates->checkForUpdates();
            ASSERT_TRUE(waitFor([&] { return recorder.cycles > 0; }));
            // Some cases are refused while the feed is read and do not reach Found. For the others
            // the fault shows during or after the download, so the install has to be asked for
            // first.
            if (updates->session()->state() == UpdateSession::Found) {
                updates->session()->install();
                ASSERT_TRUE(waitFor([&] { return recorder.ready || recorder.aborted; }));
            }
            EXPECT_FALSE(recorder.ready);
            // A refused update must not wait for quit either, where it would go in without another
            // question.
            EXPECT_FALSE(updates->installOnQuit());
            EXPECT_FALSE(QFileInfo::exists(updates->stagingFolder())) << "staging left behind";
        }
        // The cases share one installed copy, so it is checked after each; damage done by one
        // would otherwise show up under another's name.
        expectCopy("tacta 2.0 200");
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("escaped"))));
    }
}

}  // namespace
