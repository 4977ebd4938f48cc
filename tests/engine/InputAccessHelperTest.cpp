/*
 * Checks the input access helper from three sides: the shell script in the source tree, the polkit
 * policy in the build tree, and the class that finds and requests the helper. Environment
 * variables locate both trees. The script is only started with arguments it must refuse, or parsed
 * without being run, so no test goes through its actual work.
 */
#include "engine/InputAccessHelper.h"

#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tacta;

QString sourceHelper()
{
    return qEnvironmentVariable("TACTA_SOURCE_DIR") + "/src/engine/input-access/tacta-input-access";
}

TEST(InputAccessHelper, RefusesAnyArgumentBeforeDoingAnything)
{
    for (const QStringList& args : {QStringList{"--rules=/tmp/x"}, QStringList{"", ""}}) {
        // As nobody, so a broken check could still not touch the system.
        QProcess helper;
        // Changing ids with setpriv needs root, so an ordinary user starts the script directly.
        if (::geteuid() == 0)
            helper.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "sh",
                                                sourceHelper()} + args);
        else
            helper.start("sh", QStringList{sourceHelper()} + args);
        // Also false when the process could not start, so a missing setpriv stops the test here.
        ASSERT_TRUE(helper.waitForFinished(10000));
        EXPECT_EQ(helper.exitCode(), 2);
        EXPECT_TRUE(helper.readAllStandardError().contains("takes no arguments"));
    }
}

TEST(InputAccessHelper, WritesOneFixedRuleTaggingKeyboardsAndMiceForTheSeatUser)
{
    QFile script(sourceHelper());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray text = script.readAll();
    // These are literal matches on the script's text: changing even the spacing of a rule there
    // means changing it here.
    EXPECT_TRUE(text.contains(R"(ENV{ID_INPUT_KEYBOARD}=="1", TAG+="uaccess")"));
    EXPECT_TRUE(text.contains(R"(ENV{ID_INPUT_MOUSE}=="1", TAG+="uaccess")"));
    EXPECT_TRUE(text.contains("rules=$dir/70-tacta-input.rules"));
    EXPECT_TRUE(text.contains("udevadm trigger --subsystem-match=input --action=change"));
    QProcess check;
    // With -n the shell parses the script and executes none of it.
    check.start("sh", {"-n", sourceHelper()});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().constData();
}

TEST(InputAccessHelper, PolicyLetsPkexecRunOnlyTheInstalledHelper)
{
    QFile policy(qEnvironmentVariable("TACTA_BINARY_DIR")
                 + "/share/polkit-1/actions/org.tacta.Tacta.input-access.policy");
    ASSERT_TRUE(policy.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&policy);
    QString execPath, actionId, allowActive;
    // readElementText() moves on to the end of its element, and the loop continues from there. If
    // a name occurs twice, the later value replaces the earlier one.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"action")
            actionId = xml.attributes().value("id").toString();
        else if (xml.name() == u"annotate"
                 && xml.attributes().value("key") == u"org.freedesktop.policykit.exec.path")
            execPath = xml.readElementText();
        else if (xml.name() == u"allow_active")
            allowActive = xml.readElementText();
    }
    // atEnd() is also true after a parse error, so a malformed policy leaves the loop early and
    // has to be caught before the values are compared.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(actionId, "org.tacta.Tacta.input-access");
    // pkexec picks the action by this path, so the policy and helperPath() have to change
    // together.
    EXPECT_EQ(execPath, InputAccessHelper::helperPath());
    EXPECT_TRUE(execPath.startsWith('/'));
    EXPECT_EQ(allowActive, "auth_admin");
}

TEST(InputAccessHelper, OnlyARootOwnedHelperNobodyElseMayChangeCounts)
{
    test::TempDir dir;
    const QString path = dir.file("helper");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(InputAccessHelper::isInstalled(dir.file("missing")));
    EXPECT_FALSE(InputAccessHelper::isInstalled(dir.path()));
    ::chmod(path.toLocal8Bit().constData(), 0755);
    // The file belongs to whoever runs the test, so mode 0755 is enough only when that is root.
    // The two modes after it add write permission for the group (0775) and for others (0757), and
    // each must be refused whoever the owner is.
    const bool ownedByRoot = ::geteuid() == 0;
    EXPECT_EQ(InputAccessHelper::isInstalled(path), ownedByRoot);
    ::chmod(path.toLocal8Bit().constData(), 0775);
    EXPECT_FALSE(InputAccessHelper::isInstalled(path));
    ::chmod(path.toLocal8Bit().constData(), 0757);
    EXPECT_FALSE(InputAccessHelper::isInstalled(path));
}

TEST(InputAccessHelper, AMissingHelperIsReportedNotRun)
{
    if (InputAccessHelper::isInstalled())
        GTEST_SKIP() << "the helper is installed on this machine";
    std::optional<InputAccessHelper::Result> result;
    InputAccessHelper::request([&](InputAccessHelper::Result r) { result = r; });
    // Read straight after the request, so this answer has to arrive before request() returns.
    EXPECT_EQ(result, InputAccessHelper::Result::unavailable);
}

}  // namespace
