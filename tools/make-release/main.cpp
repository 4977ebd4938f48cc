// make-release keygen --secret-key FILE --public-key FILE
// make-release release --tree DIR --archive OUT.tar.zst --url https://... --secret-key FILE
//                      --feed feed.json [--notes FILE.md] [--days N] [--minimum-glibc V]
//                      [--architecture A] [--system-notes TEXT]
//
// keygen writes a new key pair (the secret key unencrypted, 0600: keep it
// off the repository and out of backups others read). release packs the tree
// as tar.zst, signs it, puts its entry into the feed (replacing an entry of
// the same build), dates the feed now and to expire in N days (1 to 30; 30
// unless told) and signs the feed as feed.json.minisig.

#include "updates/Feed.h"
#include "updates/Minisign.h"
#include "updates/Release.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

using namespace tacta;

namespace {

// Returns the exit status along with printing the reason, so main can leave with `return
// fail(...)`.
int fail(const QString& why)
{
    std::fprintf(stderr, "make-release: %s\n", qPrintable(why));
    return 1;
}

// QSaveFile collects the bytes in a temporary file and puts it in place of path only in commit(),
// so a run that fails midway leaves the previous file whole. commit() also reports an earlier
// failed write, which is why the result of write() is not looked at.
bool writeFile(const QString& path, const QByteArray& bytes, bool secret = false)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The access is narrowed before the first byte of the key goes in; after write() the key could
    // sit in a file with wider access.
    if (secret)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    return file.commit();
}

// An empty file and one that cannot be opened both give an empty array; only *ok tells them apart.
QByteArray readFile(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("keygen or release"));
    const QCommandLineOption secretKey(QStringLiteral("secret-key"), QStringLiteral("Secret key file."), QStringLiteral("file"));
    const QCommandLineOption publicKey(QStringLiteral("public-key"), QStringLiteral("Public key file."), QStringLiteral("file"));
    const QCommandLineOption tree(QStringLiteral("tree"), QStringLiteral("Install tree."), QStringLiteral("folder"));
    const QCommandLineOption archive(QStringLiteral("archive"), QStringLiteral("Archive to write."), QStringLiteral("file"));
    const QCommandLineOption url(QStringLiteral("url"), QStringLiteral("Download address (https)."), QStringLiteral("url"));
    const QCommandLineOption feed(QStringLiteral("feed"), QStringLiteral("Feed file to update."), QStringLiteral("file"));
    const QCommandLineOption notes(QStringLiteral("notes"), QStringLiteral("Release notes (Markdown)."), QStringLiteral("file"));
    const QCommandLineOption days(QStringLiteral("days"), QStringLiteral("Days until the feed expires (1 to 30)."), QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption glibc(QStringLiteral("minimum-glibc"), QStringLiteral("Oldest C library."), QStringLiteral("version"));
    const QCommandLineOption arch(QStringLiteral("architecture"), QStringLiteral("Processor (uname -m)."), QStringLiteral("name"));
    const QCommandLineOption systemNotes(QStringLiteral("system-notes"), QStringLiteral("Systems it runs on."), QStringLiteral("text"));
    parser.addOptions({secretKey, publicKey, tree, archive, url, feed, notes, days, glibc, arch, systemNotes});
    parser.addHelpOption();
    // process() ends the program itself on --help or an unknown option, so the code below sees
    // only options declared above.
    parser.process(app);
    const QStringList positional = parser.positionalArguments();
    // value(0) gives an empty string instead of failing when no command was typed; neither
    // comparison below matches it, so the run ends with the usage hint.
    const QString command = positional.value(0);

    // Comes before either command, because libsodium has to be initialised before its other
    // functions are used.
    if (!sodiumReady())
        return fail(QStringLiteral("libsodium did not start"));

    if (command == QLatin1String("keygen")) {
        if (!parser.isSet(secretKey) || !parser.isSet(publicKey))
            return fail(QStringLiteral("keygen needs --secret-key and --public-key"));
        // Replacing a secret key would end the ability to sign for everyone who holds the matching
        // public key, so this check comes before a pair is made.
        if (QFile::exists(parser.value(secretKey)))
            return fail(QStringLiteral("%1 exists; not overwriting a key").arg(parser.value(secretKey)));
        const MinisignKeyPair pair = generateMinisignKeyPair();
        // The secret key goes first, and || stops at a failure, so a public key is not written
        // without its secret half.
        if (!writeFile(parser.value(secretKey), minisignSecretKeyText(pair.secretKey), true)
            || !writeFile(parser.value(publicKey), minisignPublicKeyText(pair.publicKey)))
            return fail(QStringLiteral("cannot write the keys"));
        std::printf("%s\n", minisignPublicKeyLine(pair.publicKey).constData());
        return 0;
    }
    if (command != QLatin1String("release"))
        return fail(QStringLiteral("say keygen or release (--help)"));
    // Only the options a release cannot do without are checked; the message takes the name from
    // the option itself, such as "release needs --tree".
    for (const auto* option : {&secretKey, &tree, &archive, &url, &feed}) {
        if (!parser.isSet(*option))
            return fail(QStringLiteral("release needs --%1").arg(option->names().first()));
    }
    // A feed stays believable for this long: long enough to be replayed by
    // a mirror only within that time.
    bool ok = false;
    // Text such as "7d" clears ok, while "0" converts and is caught by the range check. Without
    // --days the declared default "30" is converted here.
    const int lifetime = parser.value(days).toInt(&ok);
    // The bound comes from kMaxFeedLifetimeDays but the message and the help text spell out 30, so
    // they have to change together.
    if (!ok || lifetime < 1 || lifetime > kMaxFeedLifetimeDays)
        return fail(QStringLiteral("--days takes a whole number of days from 1 to 30"));
    // The key is read before makeRelease runs, so a wrong key file stops the run before any
    // packing. It signs the feed further down as well.
    const auto key = parseMinisignSecretKey(readFile(parser.value(secretKey), &ok));
    if (!key)
        return fail(QStringLiteral("%1 is not an unencrypted minisign secret key").arg(parser.value(secretKey)));

    ReleaseInput input;
    input.tree = parser.value(tree);
    input.archive = parser.value(archive);
    input.url = QUrl(parser.value(url));
    input.minimumGlibc = parser.value(glibc);
    input.architecture = parser.value(arch);
    input.systemNotes = parser.value(systemNotes);
    // Notes are optional, but a file that was named and cannot be read is an error, not a release
    // without notes.
    if (parser.isSet(notes)) {
        input.releaseNotes = QString::fromUtf8(readFile(parser.value(notes), &ok));
        if (!ok)
            return fail(QStringLiteral("cannot read ") + parser.value(notes));
    }
    const ReleaseResult release = makeRelease(input, *key);
    // A missing entry is the sign of failure, with the reason in error; past this check the entry
    // may be dereferenced.
    if (!release.entry)
        return fail(release.error);

    // Stays a default Feed when the file cannot be opened, as on the first release.
    Feed current;
    const QByteArray existing = readFile(parser.value(feed), &ok);
    if (ok) {
        const FeedVerdict parsed = parseFeed(existing);
        // A feed that does not parse stops the run; going on with an empty one would drop the
        // entries of earlier builds.
        if (!parsed.feed)
            return fail(QStringLiteral("%1: %2").arg(parser.value(feed), parsed.problem));
        current = *parsed.feed;
    }
    // Removing before prepending keeps one entry per build: with builds B, A in the feed,
    // releasing A again gives A, B.
    current.entries.removeIf([&release](const FeedEntry& e) { return e.build == release.entry->build; });
    current.entries.prepend(*release.entry);
    current.published = QDateTime::currentDateTimeUtc();
    // Counted from published, not from a second look at the clock, so the span is the lifetime
    // that was checked above.
    current.expires = current.published.addDays(lifetime);
    // Serialised once and kept, because the signature must cover the very bytes that are written.
    const QByteArray json = feedJson(current);
    if (!writeFile(parser.value(feed), json)
        || !writeFile(parser.value(feed) + QStringLiteral(".minisig"), signFeed(json, *key)))
        return fail(QStringLiteral("cannot write the feed"));
    std::printf("%s %s (%s): %lld bytes, sha256 %s\n", qPrintable(input.archive), qPrintable(release.entry->version),
                qPrintable(release.entry->build), static_cast<long long>(release.entry->length),
                release.entry->sha256.constData());
    return 0;
}
