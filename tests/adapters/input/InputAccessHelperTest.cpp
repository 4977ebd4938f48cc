#include "adapters/input/InputAccessHelper.h"

#include "adapters/input/UdevInputDevices.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tacta;

const QString kRule = QStringLiteral("etc/udev/rules.d/70-tacta-input-4242.rules");
const QString kAsker = QStringLiteral("4242");

QString sourceHelper(const QString& name)
{
    return qEnvironmentVariable("TACTA_SOURCE_DIR") + "/src/adapters/input/input-access/" + name;
}

struct Outcome {
    int exitCode = -1;
    QByteArray stderrText;
};

// Runs a helper as root of its own user and mount namespace, where /etc is a
// scratch folder, /dev holds plain files standing for input nodes and
// /usr/sbin holds only a fake udevadm that writes down how it was called and
// tells each node's properties. The machine's own rules, devices and udev are
// never touched, and nothing runs as another user, so it works wherever the
// clone lies.
class Sandbox {
public:
    Sandbox()
    {
        for (const char* folder : {"etc", "sbin", "dev/input", "properties"})
            EXPECT_TRUE(QDir().mkpath(m_dir.file(folder)));
        writeFile("dev/null", {});
        writeFile("sbin/udevadm", "#!/bin/sh\n"
                                  "case $1 in info) node=${3#--name=}; exec cat \""
                                      + QFile::encodeName(m_dir.file("properties")) + "/${node##*/}\" ;; esac\n"
                                  "echo \"$*\" >> \"" + QFile::encodeName(udevadmLog()) + "\"\n");
        EXPECT_EQ(::chmod(QFile::encodeName(m_dir.file("sbin/udevadm")).constData(), 0755), 0);
    }

    static bool available()
    {
        QProcess probe;
        probe.start("unshare", {"--user", "--map-root-user", "--mount", "true"});
        return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    // An input node with udev's properties for it.
    void addNode(const QString& name, const QByteArray& properties)
    {
        writeFile("dev/input/" + name, {});
        writeFile("properties/" + name, properties);
    }

    // `asRoot` false: one more user namespace without a mapping, where the
    // helper runs as the overflow user. `asker` is what pkexec would set.
    Outcome run(const QString& helper, const QStringList& args, bool asRoot = true,
                const std::optional<QString>& asker = kAsker) const
    {
        return runScript("exec " + QString(asRoot ? "" : "unshare --user ") + "sh \"$@\"",
                         QStringList{sourceHelper(helper)} + args, asker);
    }

    // Any shell script in the same namespace, as its root.
    Outcome runScript(const QString& script, const QStringList& args = {},
                      const std::optional<QString>& asker = std::nullopt) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("PKEXEC_UID");
        if (asker)
            environment.insert("PKEXEC_UID", *asker);
        process.setProcessEnvironment(environment);
        process.start("unshare", QStringList{"--user", "--map-root-user", "--mount", "sh", "-c",
                                             "mount --bind \"$0/etc\" /etc && mount --bind \"$0/sbin\" /usr/sbin && "
                                             "mount --bind /dev/null \"$0/dev/null\" && mount --bind \"$0/dev\" /dev "
                                             "|| exit 99\n" + script,
                                             m_dir.path()}
                                     + args);
        Outcome outcome;
        if (!process.waitForFinished(60000))
            return outcome;
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.stderrText = process.readAllStandardError() + process.readAllStandardOutput();
        return outcome;
    }

    QString path(const QString& relative) const { return m_dir.file(relative); }
    QString udevadmLog() const { return m_dir.file("udevadm.log"); }
    QStringList udevadmCalls() const
    {
        QFile log(udevadmLog());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QStringList rulesFolder() const { return QDir(m_dir.file("etc/udev/rules.d")).entryList(QDir::Files | QDir::Hidden); }

    void writeFile(const QString& relative, const QByteArray& bytes) const
    {
        QFile file(m_dir.file(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        EXPECT_EQ(file.write(bytes), bytes.size()) << relative.toStdString();
    }

private:
    test::TempDir m_dir;
};

// The named entries of a file's ACL, as getfacl prints them.
QStringList namedEntries(const QString& path)
{
    QProcess getfacl;
    getfacl.start("getfacl", {"--omit-header", "--numeric", "--", path});
    EXPECT_TRUE(getfacl.waitForFinished(30000));
    QStringList named;
    for (const QString& line : QString::fromUtf8(getfacl.readAllStandardOutput()).split('\n')) {
        if (QRegularExpression(R"(^(user|group):\d+:)").match(line).hasMatch())
            named << line.section('\t', 0, 0);
    }
    return named;
}

const QStringList kApplied{"control --reload-rules", "trigger --subsystem-match=input --action=change",
                           "settle --timeout=10"};
// Taking back removes the entries itself: udev only forgets the rule.
const QStringList kRevokeApplied{"control --reload-rules"};

class InputAccessHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Sandbox::available())
            GTEST_SKIP() << "this system makes no user namespaces (unshare --user --map-root-user)";
    }
    Sandbox sandbox;
};

TEST_F(InputAccessHelperTest, RefusesAnyArgumentAnyoneButRootOrNoNumericAskerBeforeDoingAnything)
{
    struct Case {
        const char* helper;
        QStringList args;
        bool asRoot;
        std::optional<QString> asker;
        int exitCode;
        const char* says;
    };
    const std::optional<QString> none;
    const Case cases[] = {
        {"tacta-input-access", {"--rules=/tmp/x"}, true, kAsker, 2, "takes no arguments"},
        {"tacta-input-access", {"", ""}, true, kAsker, 2, "takes no arguments"},
        {"tacta-input-access", {}, false, kAsker, 1, "must run as root"},
        {"tacta-input-access-revoke", {"/etc/passwd"}, true, kAsker, 2, "takes no arguments"},
        {"tacta-input-access-revoke", {}, false, kAsker, 1, "must run as root"},
        // Whoever asked must be named by pkexec, as a plain number.
        {"tacta-input-access", {}, true, none, 1, "PKEXEC_UID"},
        {"tacta-input-access", {}, true, QString(), 1, "PKEXEC_UID"},
        {"tacta-input-access", {}, true, QString("alice"), 1, "PKEXEC_UID"},
        {"tacta-input-access", {}, true, QString("1000 g:0"), 1, "PKEXEC_UID"},
        {"tacta-input-access", {}, true, QString("1000\" RUN+=\"/bin/sh"), 1, "PKEXEC_UID"},
        {"tacta-input-access", {}, true, QString("-1"), 1, "PKEXEC_UID"},
        {"tacta-input-access", {}, true, QString("01000"), 1, "PKEXEC_UID"},
        {"tacta-input-access", {}, true, QString("123456789012"), 1, "PKEXEC_UID"},
        {"tacta-input-access-revoke", {}, true, none, 1, "PKEXEC_UID"},
        {"tacta-input-access-revoke", {}, true, QString("1000;x"), 1, "PKEXEC_UID"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = sandbox.run(c.helper, c.args, c.asRoot, c.asker);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.helper << " " << outcome.stderrText.constData();
        EXPECT_TRUE(outcome.stderrText.contains(c.says)) << c.helper << " " << outcome.stderrText.constData();
        EXPECT_EQ(sandbox.rulesFolder(), QStringList{}) << c.helper;
        EXPECT_EQ(sandbox.udevadmCalls(), QStringList{}) << c.helper;
    }
}

TEST_F(InputAccessHelperTest, GrantIsRefusedWithoutTheSetfaclTheRuleRuns)
{
    // /usr/bin/setfacl missing, or covered by a device node: not the program the rule names.
    const Outcome outcome = sandbox.runScript("if [ -e /usr/bin/setfacl ]; then mount --bind /dev/null /usr/bin/setfacl "
                                              "|| exit 98; fi\nexec sh \"$1\"",
                                              {sourceHelper("tacta-input-access")}, kAsker);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.stderrText.constData();
    EXPECT_TRUE(outcome.stderrText.contains("/usr/bin/setfacl")) << outcome.stderrText.constData();
    EXPECT_EQ(sandbox.rulesFolder(), QStringList{});
    EXPECT_EQ(sandbox.udevadmCalls(), QStringList{});
}

TEST_F(InputAccessHelperTest, GrantLetsOnlyTheAskingUserReadAndAppliesItAtOnce)
{
    ASSERT_TRUE(QFileInfo("/usr/bin/setfacl").isExecutable()) << "scripts/install-deps.sh installs acl";
    // A rule an earlier version wrote, which gave the seat's user read and write.
    ASSERT_TRUE(QDir().mkpath(sandbox.path("etc/udev/rules.d")));
    sandbox.writeFile("etc/udev/rules.d/70-tacta-input.rules", "TAG+=\"uaccess\"\n");
    const Outcome outcome = sandbox.run("tacta-input-access", {});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText.constData();
    EXPECT_EQ(sandbox.rulesFolder(), QStringList{"70-tacta-input-4242.rules"})
        << "no temporary file and no earlier rule left";
    EXPECT_EQ(sandbox.udevadmCalls(), kApplied);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(sandbox.path(kRule)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // Every rule line, on a device's arrival or the change event the helper
    // triggers for the present ones, gives the asker alone read access to
    // event nodes of one kind: no tag for the seat's user, no write.
    QFile rule(sandbox.path(kRule));
    ASSERT_TRUE(rule.open(QIODevice::ReadOnly));
    const QRegularExpression line(R"(^ACTION!="remove", SUBSYSTEM=="input", KERNEL=="event\*", ENV\{(\w+)\}=="1", )"
                                  R"(RUN\+="(/usr/bin/setfacl -m u:(\d+):r) \$devnode"$)");
    QSet<QString> granted;
    QStringList commands;
    QString told;
    for (const QString& text : QString::fromUtf8(rule.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (text.startsWith('#')) {
            told += text.mid(1);
            continue;
        }
        const auto match = line.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        EXPECT_EQ(match.captured(3), kAsker);
        granted.insert(match.captured(1));
        commands << match.captured(2);
    }
    // The nodes the listener opens are exactly those the rule lets it read.
    QSet<QString> opened{QString::fromLatin1(kKeyboardProperty)};
    for (const char* name : kPointerProperties)
        opened.insert(QString::fromLatin1(name));
    const auto sorted = [](const QSet<QString>& names) {
        QStringList list(names.begin(), names.end());
        list.sort();
        return list.join(' ').toStdString();
    };
    EXPECT_EQ(sorted(granted), sorted(opened));
    // Its words say all a reader of the devices may do, as the prompt does.
    told = told.simplified();
    for (const char* says : {"read every key", "grab a device", "key map", "key repeat", "but not type"})
        EXPECT_TRUE(told.contains(QString::fromUtf8(says))) << says << ": " << told.toStdString();

    // What udev runs for a node: one read-only entry for the asker.
    ASSERT_FALSE(commands.isEmpty());
    sandbox.writeFile("node", {});
    QProcess run;
    run.start("sh", {"-c", commands.first() + " \"$0\"", sandbox.path("node")});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    EXPECT_EQ(namedEntries(sandbox.path("node")), QStringList{"user:4242:r--"});

    // Asked again, it writes the same single file; another user asking gets a
    // rule of their own, which leaves the first one's in place.
    ASSERT_EQ(sandbox.run("tacta-input-access", {}).exitCode, 0);
    EXPECT_EQ(sandbox.rulesFolder(), QStringList{"70-tacta-input-4242.rules"});
    ASSERT_EQ(sandbox.run("tacta-input-access", {}, true, QString("1001")).exitCode, 0);
    EXPECT_EQ(sandbox.rulesFolder(), (QStringList{"70-tacta-input-1001.rules", "70-tacta-input-4242.rules"}));
}

TEST_F(InputAccessHelperTest, RevokeTakesBackOnlyTheAskersRuleAndEntries)
{
    ASSERT_TRUE(QFileInfo("/usr/bin/setfacl").isExecutable()) << "scripts/install-deps.sh installs acl";
    // In the namespace only its root (the user running the tests) is mapped,
    // so that user asks here.
    const QString asker = QStringLiteral("0");
    ASSERT_EQ(sandbox.run("tacta-input-access", {}, true, asker).exitCode, 0);
    ASSERT_EQ(sandbox.run("tacta-input-access", {}, true, QString("4242")).exitCode, 0);
    // A rule of someone else's in the same folder stays.
    sandbox.writeFile("etc/udev/rules.d/60-other.rules", {});
    sandbox.addNode("event0", "DEVNAME=/dev/input/event0\nID_INPUT=1\nID_INPUT_KEYBOARD=1\n");
    sandbox.addNode("event1", "DEVNAME=/dev/input/event1\nID_INPUT=1\nID_INPUT_TOUCHPAD=1\n");
    sandbox.addNode("event2", "DEVNAME=/dev/input/event2\nID_INPUT=1\nID_INPUT_JOYSTICK=1\n");
    // The grant's entries, and entries an administrator set by hand: a group
    // on the keyboard, and the asker on a joystick (which the grant never touches).
    const Outcome setUp = sandbox.runScript(
        "cd /dev/input && setfacl -m u:0:r,g:0:rw event0 && setfacl -m u:0:r event1 && setfacl -m u:0:rw event2");
    ASSERT_EQ(setUp.exitCode, 0) << setUp.stderrText.constData();
    // Each file's owner maps to the namespace's root: named entries outside
    // read as the user running the tests.
    const QString me = QString::number(::getuid());
    const QString myGroup = QString::number(::getgid());
    ASSERT_EQ(namedEntries(sandbox.path("dev/input/event0")),
              (QStringList{"user:" + me + ":r--", "group:" + myGroup + ":rw-"}));
    QFile::remove(sandbox.udevadmLog());

    const Outcome outcome = sandbox.run("tacta-input-access-revoke", {}, true, asker);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText.constData();
    EXPECT_EQ(sandbox.rulesFolder(), (QStringList{"60-other.rules", "70-tacta-input-4242.rules"}));
    EXPECT_EQ(sandbox.udevadmCalls(), kRevokeApplied);
    EXPECT_EQ(namedEntries(sandbox.path("dev/input/event0")), QStringList{"group:" + myGroup + ":rw-"});
    EXPECT_EQ(namedEntries(sandbox.path("dev/input/event1")), QStringList{});
    EXPECT_EQ(namedEntries(sandbox.path("dev/input/event2")), QStringList{"user:" + me + ":rw-"});

    // Nothing to take back: still fine, and udev is told again.
    QFile::remove(sandbox.udevadmLog());
    ASSERT_EQ(sandbox.run("tacta-input-access-revoke", {}, true, asker).exitCode, 0);
    EXPECT_EQ(sandbox.udevadmCalls(), kRevokeApplied);
}

// Anyone at the seat may take back without a password, so the revoke touches
// nothing that is not the asker's: the earlier version's shared rule serves
// every user of the seat, and other users' devices get no change event.
TEST_F(InputAccessHelperTest, RevokeLeavesTheSharedRuleAndOtherUsersDevicesAlone)
{
    ASSERT_TRUE(QFileInfo("/usr/bin/setfacl").isExecutable()) << "scripts/install-deps.sh installs acl";
    const QByteArray shared = "TAG+=\"uaccess\"\n";
    struct Case {
        const char* name;
        bool askerGranted;
    };
    for (const Case& c : {Case{"asker granted", true}, Case{"asker never granted", false}}) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        if (c.askerGranted) {
            ASSERT_EQ(box.run("tacta-input-access", {}, true, QString("0")).exitCode, 0);
        }
        ASSERT_TRUE(QDir().mkpath(box.path("etc/udev/rules.d")));
        box.writeFile("etc/udev/rules.d/70-tacta-input.rules", shared);
        box.addNode("event0", "ID_INPUT=1\nID_INPUT_KEYBOARD=1\n");
        QFile::remove(box.udevadmLog());

        const Outcome outcome = box.run("tacta-input-access-revoke", {}, true, QString("0"));
        ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText.constData();
        EXPECT_EQ(box.rulesFolder(), QStringList{"70-tacta-input.rules"});
        QFile rule(box.path("etc/udev/rules.d/70-tacta-input.rules"));
        ASSERT_TRUE(rule.open(QIODevice::ReadOnly));
        EXPECT_EQ(rule.readAll(), shared);
        for (const QString& call : box.udevadmCalls()) {
            EXPECT_FALSE(call.startsWith("trigger")) << call.toStdString();
        }
    }
}

TEST_F(InputAccessHelperTest, RevokeMatchesWholePropertiesAsUdevDoes)
{
    ASSERT_TRUE(QFileInfo("/usr/bin/setfacl").isExecutable()) << "scripts/install-deps.sh installs acl";
    struct Node {
        const char* name;
        QByteArray properties;
        bool takenBack;
    };
    const Node nodes[] = {
        {"event0", "ID_INPUT=1\nID_INPUT_KEYBOARD=1\n", true},
        {"event1", "ID_INPUT=1\nID_INPUT_MOUSE=1\n", true},
        {"event2", "ID_INPUT=1\nID_INPUT_TOUCHPAD=1\n", true},
        // A device may name itself anything.
        {"event3", "NAME=\"pad ID_INPUT_KEYBOARD=1\"\nID_INPUT=1\nID_INPUT_JOYSTICK=1\n", false},
        {"event4", "NAME=\"ID_INPUT_MOUSE=1\"\nID_INPUT=1\nID_INPUT_JOYSTICK=1\n", false},
        {"event5", "ID_INPUT=1\nID_INPUT_KEYBOARD=10\n", false},
        {"event6", "ID_INPUT=1\nXID_INPUT_TOUCHPAD=1\n", false},
        {"event7", "ID_INPUT=1\nID_INPUT_KEYBOARD=0\nID_INPUT_KEY=1\n", false},
    };
    QString setUp = QStringLiteral("cd /dev/input");
    for (const Node& node : nodes) {
        sandbox.addNode(node.name, node.properties);
        setUp += QStringLiteral(" && setfacl -m u:0:r ") + node.name;
    }
    const Outcome set = sandbox.runScript(setUp);
    ASSERT_EQ(set.exitCode, 0) << set.stderrText.constData();
    const QStringList entry{"user:" + QString::number(::getuid()) + ":r--"};

    const Outcome outcome = sandbox.run("tacta-input-access-revoke", {}, true, QString("0"));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText.constData();
    for (const Node& node : nodes)
        EXPECT_EQ(namedEntries(sandbox.path(QStringLiteral("dev/input/") + node.name)),
                  node.takenBack ? QStringList{} : entry)
            << node.name;
}

TEST_F(InputAccessHelperTest, AFolderUnderTheRulesNameFailsTheGrantAndIsLeftByTheRevoke)
{
    ASSERT_TRUE(QFileInfo("/usr/bin/setfacl").isExecutable()) << "scripts/install-deps.sh installs acl";
    ASSERT_TRUE(QDir().mkpath(sandbox.path(kRule)));
    const Outcome grant = sandbox.run("tacta-input-access", {});
    EXPECT_EQ(grant.exitCode, 1) << grant.stderrText.constData();
    EXPECT_TRUE(grant.stderrText.contains("70-tacta-input-4242.rules is not a file")) << grant.stderrText.constData();
    EXPECT_TRUE(QFileInfo(sandbox.path(kRule)).isDir());
    EXPECT_EQ(QDir(sandbox.path(kRule)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{}) << "no rule put inside it";
    EXPECT_EQ(sandbox.rulesFolder(), QStringList{}) << "no temporary file left";
    EXPECT_EQ(sandbox.udevadmCalls(), QStringList{});

    // Taking back still takes the entries, and says what it left.
    ASSERT_TRUE(QDir().mkpath(sandbox.path("etc/udev/rules.d/70-tacta-input-0.rules")));
    sandbox.addNode("event0", "ID_INPUT=1\nID_INPUT_KEYBOARD=1\n");
    ASSERT_EQ(sandbox.runScript("setfacl -m u:0:r /dev/input/event0").exitCode, 0);
    const Outcome revoke = sandbox.run("tacta-input-access-revoke", {}, true, QString("0"));
    EXPECT_EQ(revoke.exitCode, 1) << revoke.stderrText.constData();
    EXPECT_TRUE(revoke.stderrText.contains("70-tacta-input-0.rules is a folder")) << revoke.stderrText.constData();
    EXPECT_EQ(namedEntries(sandbox.path("dev/input/event0")), QStringList{});
    EXPECT_TRUE(QFileInfo(sandbox.path("etc/udev/rules.d/70-tacta-input-0.rules")).isDir());
}

// The package's postrm: removing or purging Tacta takes back what the grant
// gave every user who asked, as the revoke does for one.
TEST_F(InputAccessHelperTest, RemovingThePackageTakesBackEveryUsersRulesAndEntries)
{
    ASSERT_TRUE(QFileInfo("/usr/bin/setfacl").isExecutable()) << "scripts/install-deps.sh installs acl";
    const QString postrm = qEnvironmentVariable("TACTA_SOURCE_DIR") + "/resources/deb/postrm";
    const QString me = QString::number(::getuid());
    const QString myGroup = QString::number(::getgid());
    for (const char* action : {"remove", "purge"}) {
        SCOPED_TRACE(action);
        Sandbox box;
        ASSERT_EQ(box.run("tacta-input-access", {}, true, QString("0")).exitCode, 0);
        ASSERT_EQ(box.run("tacta-input-access", {}, true, QString("4242")).exitCode, 0);
        box.writeFile("etc/udev/rules.d/60-other.rules", "# someone else's\n");
        box.writeFile("etc/udev/rules.d/70-tacta-input.rules", "TAG+=\"uaccess\"\n");
        // Not a uid: not a rule Tacta wrote.
        box.writeFile("etc/udev/rules.d/70-tacta-input-x.rules", {});
        // A link under a rule's name goes; what it points to stays.
        const QByteArray ruleLink = QFile::encodeName(box.path("etc/udev/rules.d/70-tacta-input-77.rules"));
        ASSERT_EQ(::symlink("60-other.rules", ruleLink.constData()), 0);
        box.addNode("event0", "ID_INPUT=1\nID_INPUT_KEYBOARD=1\n");
        box.addNode("event1", "NAME=\"pad ID_INPUT_KEYBOARD=1\"\nID_INPUT=1\nID_INPUT_JOYSTICK=1\n");
        box.addNode("event2", "ID_INPUT=1\nID_INPUT_MOUSE=1\n");
        // A link among the nodes, to the joystick, told as a keyboard: never followed.
        ASSERT_EQ(::symlink("event1", QFile::encodeName(box.path("dev/input/event9")).constData()), 0);
        box.writeFile("properties/event9", "ID_INPUT=1\nID_INPUT_KEYBOARD=1\n");
        const Outcome setUp = box.runScript(
            "cd /dev/input && setfacl -m u:0:r,g:0:rw event0 && setfacl -m u:0:r event1 && setfacl -m u:0:r event2");
        ASSERT_EQ(setUp.exitCode, 0) << setUp.stderrText.constData();
        QFile::remove(box.udevadmLog());

        // An upgrade keeps the access.
        const QString runPostrm = "PATH=/usr/sbin:/usr/bin:/sbin:/bin exec sh \"$@\"";
        ASSERT_EQ(box.runScript(runPostrm, {postrm, "upgrade"}).exitCode, 0);
        EXPECT_EQ(box.rulesFolder().size(), 6);
        EXPECT_EQ(box.udevadmCalls(), QStringList{});

        const Outcome outcome = box.runScript(runPostrm, {postrm, action});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText.constData();
        EXPECT_EQ(box.rulesFolder(), (QStringList{"60-other.rules", "70-tacta-input-x.rules"}));
        QFile other(box.path("etc/udev/rules.d/60-other.rules"));
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), "# someone else's\n");
        EXPECT_EQ(namedEntries(box.path("dev/input/event0")), QStringList{"group:" + myGroup + ":rw-"});
        EXPECT_EQ(namedEntries(box.path("dev/input/event1")), QStringList{"user:" + me + ":r--"});
        EXPECT_EQ(namedEntries(box.path("dev/input/event2")), QStringList{});
        EXPECT_EQ(box.udevadmCalls(),
                  (QStringList{"control --reload-rules", "trigger --subsystem-match=input --action=change"}));
    }
}

TEST(InputAccessHelper, PolicyAsksOnlyTheActiveSessionAndRunsOnlyTheInstalledHelpers)
{
    QFile policy(qEnvironmentVariable("TACTA_BINARY_DIR")
                 + "/share/polkit-1/actions/org.tacta.Tacta.input-access.policy");
    ASSERT_TRUE(policy.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&policy);
    struct Action {
        QString execPath, allowAny, allowInactive, allowActive, message;
    };
    QMap<QString, Action> actions;
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"action")
            id = xml.attributes().value("id").toString();
        else if (xml.name() == u"annotate"
                 && xml.attributes().value("key") == u"org.freedesktop.policykit.exec.path")
            actions[id].execPath = xml.readElementText();
        else if (xml.name() == u"allow_any")
            actions[id].allowAny = xml.readElementText();
        else if (xml.name() == u"allow_inactive")
            actions[id].allowInactive = xml.readElementText();
        else if (xml.name() == u"allow_active")
            actions[id].allowActive = xml.readElementText();
        else if (xml.name() == u"message")
            actions[id].message = xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(actions.keys(), (QStringList{"org.tacta.Tacta.input-access", "org.tacta.Tacta.input-access-revoke"}));
    EXPECT_EQ(actions.value("org.tacta.Tacta.input-access").execPath, InputAccessHelper::helperPath());
    EXPECT_EQ(actions.value("org.tacta.Tacta.input-access-revoke").execPath, InputAccessHelper::revokeHelperPath());
    for (const auto& [name, action] : actions.asKeyValueRange()) {
        EXPECT_TRUE(action.execPath.startsWith('/')) << name.toStdString();
        EXPECT_EQ(action.allowAny, "no") << name.toStdString();
        EXPECT_EQ(action.allowInactive, "no") << name.toStdString();
    }
    // Granting needs an administrator; taking one's own access back does not.
    EXPECT_EQ(actions.value("org.tacta.Tacta.input-access").allowActive, "auth_admin");
    EXPECT_EQ(actions.value("org.tacta.Tacta.input-access-revoke").allowActive, "yes");
    // The prompt says all a reader of the devices may do, and where the
    // access is taken back.
    const QString grant = actions.value("org.tacta.Tacta.input-access").message;
    for (const char* says : {"hold a device", "key map", "key repeat", "but not type", "More › Welcome Tour…"}) {
        EXPECT_TRUE(grant.contains(QString::fromUtf8(says))) << says;
    }
}

TEST(InputAccessHelper, OnlyARootOwnedHelperInFoldersOnlyRootMayChangeCounts)
{
    test::TempDir dir;
    // A folder anyone may write to, whatever the temporary folder is.
    ASSERT_TRUE(QDir().mkpath(dir.file("shared")));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.file("shared")).constData(), 0777), 0);
    const QString helper = dir.file("shared/helper");
    const QByteArray mine = QFile::encodeName(helper);
    QFile file(helper);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A program of the system: root's, in root's folders (its links resolved).
    const QString system = QFileInfo("/bin/sh").canonicalFilePath();
    ASSERT_FALSE(system.isEmpty());
    const QByteArray link = QFile::encodeName(dir.file("shared/link"));
    ASSERT_EQ(::symlink(QFile::encodeName(system).constData(), link.constData()), 0);

    struct Case {
        const char* name;
        QString path;
        mode_t mode;  // 0: left as it is
        bool installed;
    };
    const Case cases[] = {
        {"the system's own program", system, 0, true},
        {"missing", dir.file("missing"), 0, false},
        {"a folder", dir.path(), 0, false},
        {"relative", "bin/sh", 0, false},
        // Owned by root when the tests run as root, and still refused.
        {"in a folder others may change", helper, 0755, false},
        {"group-writable", helper, 0775, false},
        {"writable by anyone", helper, 0757, false},
        {"a link to the system's program from a folder others may change", dir.file("shared/link"), 0, false},
    };
    for (const Case& c : cases) {
        if (c.mode) {
            ASSERT_EQ(::chmod(mine.constData(), c.mode), 0);
        }
        EXPECT_EQ(InputAccessHelper::isInstalled(c.path), c.installed) << c.name;
    }
}

TEST(InputAccessHelper, AMissingHelperIsReportedNotRun)
{
    for (auto [path, ask] : {std::pair{InputAccessHelper::helperPath(), &InputAccessHelper::request},
                             std::pair{InputAccessHelper::revokeHelperPath(), &InputAccessHelper::revoke}}) {
        if (InputAccessHelper::isInstalled(path))
            continue;  // installed on this machine: asking would prompt
        std::optional<InputAccessHelper::Result> result;
        ask([&](InputAccessHelper::Result r) { result = r; });
        EXPECT_EQ(result, InputAccessHelper::Result::unavailable) << path.toStdString();
    }
}

}  // namespace
