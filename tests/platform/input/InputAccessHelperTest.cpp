#include "platform/input/InputAccessHelper.h"

#include "platform/input/UdevInputDevices.h"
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

const QString kRule = QStringLiteral("etc/udev/rules.d/70-tacta-input.rules");

QString sourceHelper(const QString& name)
{
    return qEnvironmentVariable("TACTA_SOURCE_DIR") + "/src/platform/input/input-access/" + name;
}

struct Outcome {
    int exitCode = -1;
    QByteArray stderrText;
};

// Runs a helper as root of its own user and mount namespace, where /etc is a
// scratch folder and /usr/sbin holds only a fake udevadm that writes down how
// it was called. The machine's own rules and udev are never touched, and
// nothing runs as another user, so it works wherever the clone lies.
class Sandbox {
public:
    Sandbox()
    {
        EXPECT_TRUE(QDir().mkpath(m_dir.file("etc")));
        EXPECT_TRUE(QDir().mkpath(m_dir.file("sbin")));
        QFile udevadm(m_dir.file("sbin/udevadm"));
        EXPECT_TRUE(udevadm.open(QIODevice::WriteOnly));
        udevadm.write("#!/bin/sh\necho \"$*\" >> \"" + QFile::encodeName(udevadmLog()) + "\"\n");
        udevadm.close();
        EXPECT_EQ(::chmod(QFile::encodeName(udevadm.fileName()).constData(), 0755), 0);
    }

    static bool available()
    {
        QProcess probe;
        probe.start("unshare", {"--user", "--map-root-user", "--mount", "true"});
        return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    // `asRoot` false: one more user namespace without a mapping, where the
    // helper runs as the overflow user.
    Outcome run(const QString& helper, const QStringList& args, bool asRoot = true) const
    {
        const QString inner = asRoot ? "exec sh \"$@\"" : "exec unshare --user sh \"$@\"";
        QProcess process;
        process.start("unshare", QStringList{"--user", "--map-root-user", "--mount", "sh", "-c",
                                             "mount --bind \"$0/etc\" /etc && mount --bind \"$0/sbin\" /usr/sbin || "
                                             "exit 99\n" + inner,
                                             m_dir.path(), sourceHelper(helper)}
                                     + args);
        Outcome outcome;
        if (!process.waitForFinished(60000))
            return outcome;
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.stderrText = process.readAllStandardError();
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

private:
    test::TempDir m_dir;
};

const QStringList kApplied{"control --reload-rules", "trigger --subsystem-match=input --action=change",
                           "settle --timeout=10"};

class InputAccessHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Sandbox::available())
            GTEST_SKIP() << "this system makes no user namespaces (unshare --user --map-root-user)";
    }
    Sandbox sandbox;
};

TEST_F(InputAccessHelperTest, RefusesAnyArgumentOrAnyoneButRootBeforeDoingAnything)
{
    struct Case {
        const char* helper;
        QStringList args;
        bool asRoot;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"tacta-input-access", {"--rules=/tmp/x"}, true, 2, "takes no arguments"},
        {"tacta-input-access", {"", ""}, true, 2, "takes no arguments"},
        {"tacta-input-access", {}, false, 1, "must run as root"},
        {"tacta-input-access-revoke", {"/etc/passwd"}, true, 2, "takes no arguments"},
        {"tacta-input-access-revoke", {}, false, 1, "must run as root"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = sandbox.run(c.helper, c.args, c.asRoot);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.helper << " " << outcome.stderrText.constData();
        EXPECT_TRUE(outcome.stderrText.contains(c.says)) << c.helper << " " << outcome.stderrText.constData();
        EXPECT_EQ(sandbox.rulesFolder(), QStringList{}) << c.helper;
        EXPECT_EQ(sandbox.udevadmCalls(), QStringList{}) << c.helper;
    }
}

TEST_F(InputAccessHelperTest, GrantWritesOneFixedRuleAndAppliesItAtOnce)
{
    const Outcome outcome = sandbox.run("tacta-input-access", {});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText.constData();
    EXPECT_EQ(sandbox.rulesFolder(), QStringList{"70-tacta-input.rules"}) << "and no temporary file left";
    EXPECT_EQ(sandbox.udevadmCalls(), kApplied);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(sandbox.path(kRule)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // Every rule line tags event nodes of one kind for the seat's user.
    QFile rule(sandbox.path(kRule));
    ASSERT_TRUE(rule.open(QIODevice::ReadOnly));
    const QRegularExpression line(R"(^SUBSYSTEM=="input", KERNEL=="event\*", ENV\{(\w+)\}=="1", TAG\+="uaccess"$)");
    QSet<QString> tagged;
    for (const QString& text : QString::fromUtf8(rule.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (text.startsWith('#'))
            continue;
        const auto match = line.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        tagged.insert(match.captured(1));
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
    EXPECT_EQ(sorted(tagged), sorted(opened));

    // Asked again, it writes the same single file.
    ASSERT_EQ(sandbox.run("tacta-input-access", {}).exitCode, 0);
    EXPECT_EQ(sandbox.rulesFolder(), QStringList{"70-tacta-input.rules"});
}

TEST_F(InputAccessHelperTest, RevokeRemovesTheRuleAndAppliesThatAtOnce)
{
    ASSERT_EQ(sandbox.run("tacta-input-access", {}).exitCode, 0);
    // A rule of someone else's in the same folder stays.
    QFile other(sandbox.path("etc/udev/rules.d/60-other.rules"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QFile::remove(sandbox.udevadmLog());

    const Outcome outcome = sandbox.run("tacta-input-access-revoke", {});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText.constData();
    EXPECT_EQ(sandbox.rulesFolder(), QStringList{"60-other.rules"});
    EXPECT_EQ(sandbox.udevadmCalls(), kApplied);

    // Nothing to take back: still fine, and udev is told again.
    QFile::remove(sandbox.udevadmLog());
    ASSERT_EQ(sandbox.run("tacta-input-access-revoke", {}).exitCode, 0);
    EXPECT_EQ(sandbox.udevadmCalls(), kApplied);
}

TEST(InputAccessHelper, PolicyAsksOnlyTheActiveSessionAndRunsOnlyTheInstalledHelpers)
{
    QFile policy(qEnvironmentVariable("TACTA_BINARY_DIR")
                 + "/share/polkit-1/actions/org.tacta.Tacta.input-access.policy");
    ASSERT_TRUE(policy.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&policy);
    struct Action {
        QString execPath, allowAny, allowInactive, allowActive;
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
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(actions.keys(), (QStringList{"org.tacta.Tacta.input-access", "org.tacta.Tacta.input-access-revoke"}));
    EXPECT_EQ(actions.value("org.tacta.Tacta.input-access").execPath, InputAccessHelper::helperPath());
    EXPECT_EQ(actions.value("org.tacta.Tacta.input-access-revoke").execPath, InputAccessHelper::revokeHelperPath());
    for (const auto& [name, action] : actions.asKeyValueRange()) {
        EXPECT_TRUE(action.execPath.startsWith('/')) << name.toStdString();
        EXPECT_EQ(action.allowAny, "no") << name.toStdString();
        EXPECT_EQ(action.allowInactive, "no") << name.toStdString();
        EXPECT_EQ(action.allowActive, "auth_admin") << name.toStdString();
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
        if (c.mode)
            ASSERT_EQ(::chmod(mine.constData(), c.mode), 0);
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
