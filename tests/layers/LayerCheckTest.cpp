/*
 * Runs real CMake configures over small throwaway source trees to show that the project's layer
 * check lets permitted includes and links through and fails on the others. LayerTree writes a
 * CMakeLists.txt that pulls in cmake/LayerCheck.cmake from the folder named by TACTA_SOURCE_DIR;
 * library targets go in through its constructor, source files through write(), and both have to be
 * there before configure() looks at them. The tests then judge two things, the exit code and the
 * merged output of the cmake process. One test goes on to build(), which works on the build folder
 * that configure() left behind.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// A small source tree whose configure runs the project's layer check over it.
class LayerTree {
public:
    // `targets`: CMake lines that make libraries and tests for the link rule.
    explicit LayerTree(const QString& targets = {})
    {
        // The project enables no language, so configuring needs no compiler and the source files
        // are plain text to be scanned. `targets` stands ahead of the two check calls, so the
        // libraries are already defined when those run.
        write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\n"
                                "project(LayerTree NONE)\n"
                                "include(" + qEnvironmentVariable("TACTA_SOURCE_DIR") + "/cmake/LayerCheck.cmake)\n"
                                + targets +
                                "tacta_check_layer_includes()\n"
                                "tacta_check_layer_links()\n");
    }

    // ASSERT_TRUE returns from the function it stands in, so this has to return void. The
    // constructor can call it although it could not hold an ASSERT itself. A failure here marks
    // the test as failed but does not stop the caller.
    void write(const QString& path, const QString& text)
    {
        const QString full = m_dir.file(path);
        // mkpath creates all missing parents and also succeeds when the folder is already there,
        // so several files can go into one folder.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Runs cmake with `arguments`; its exit code, and its output in `output`.
    int run(const QStringList& arguments, QString* output)
    {
        QProcess cmake;
        // CMake reports errors on stderr and progress on stdout; merged, one string holds whatever
        // the check printed.
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(TACTA_CMAKE_COMMAND, arguments);
        // No time limit. The wait returns false when cmake could not be started, and `output` then
        // keeps its earlier content.
        if (!cmake.waitForFinished(-1))
            return -1;
        *output = QString::fromUtf8(cmake.readAll());
        // A crashed cmake has no meaningful exit code and counts as -1. Since -1 also differs from
        // 0, the tests for a breach look for the check's message as well as for the code.
        return cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
    }

    // The build folder lies inside the source tree, beside src and tests, so one temporary folder
    // holds everything a test makes.
    int configure(QString* output) { return run({"-S", m_dir.path(), "-B", m_dir.file("build")}, output); }
    int build(QString* output) { return run({"--build", m_dir.file("build")}, output); }

private:
    tacta::test::TempDir m_dir;
};

// The folder of `file` decides which layer's rule applies, the path in `line` which layer is
// reached. A refused case has to fail the configure and explain itself; an allowed one has to
// configure cleanly.
TEST(LayerCheck, ALayerIncludesOnlyTheLayersItsRuleNames)
{
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    };
    // The included headers need not exist, since the line alone is judged:
    // src/app/SessionAudio.cpp passes with adapters/pulse/PulseOutput.h although the tree holds no
    // such header, and the same line in src/engine/AudioThread.cpp fails.
    const Case cases[] = {
        // The adapters only from the app and the views.
        {"src/engine/AudioThread.cpp", "#include \"adapters/pulse/PulseOutput.h\"", false},
        {"src/model/Pack.h", "#include \"adapters/input/EvdevDecoder.h\"", false},
        {"src/usersounds/Recorder.cpp", "#include \"adapters/x11/X11Properties.h\"", false},
        {"src/platform/Log.cpp", "#include \"adapters/wayland/ActivationToken.h\"", false},
        {"src/dbus/SessionWatcher.cpp", "#include \"adapters/x11/X11WindowState.h\"", false},
        {"src/adapters/x11/X11Shortcut.cpp", "#include \"adapters/pulse/PulseOutput.h\"", false},
        {"src/app/SessionAudio.cpp", "#include \"adapters/pulse/PulseOutput.h\"", true},
        {"src/ui/menu/MenuWindowController.cpp", "#include \"adapters/x11/X11WindowState.h\"", true},
        // The D-Bus services likewise.
        {"src/model/Settings.cpp", "#include \"dbus/SessionWatcher.h\"", false},
        {"src/engine/SoundEngine.h", "#include \"dbus/StatusNotifierItem.h\"", false},
        {"src/platform/Clock.cpp", "#include \"dbus/DBusCaller.h\"", false},
        {"src/updates/UpdateEngine.cpp", "#include \"dbus/SessionWatcher.h\"", false},
        {"src/app/Application.cpp", "#include \"dbus/PortalShortcut.h\"", true},
        {"src/ui/menu/TrayController.cpp", "#include \"dbus/StatusNotifierItem.h\"", true},
        // A lower layer never a higher one; each its own and those below.
        {"src/platform/Scheduler.cpp", "#include \"model/Pack.h\"", false},
        {"src/model/Pack.cpp", "#include \"engine/Mixer.h\"", false},
        {"src/engine/Mixer.cpp", "#include \"app/AppState.h\"", false},
        {"src/adapters/pulse/PulseOutput.cpp", "#include \"engine/AudioOutput.h\"", true},
        {"src/stats/StatsStore.cpp", "#include \"model/StatsDelta.h\"", true},
        // How the line is written, and where the file lies.
        {"src/engine/Mixer.cpp", "#  include \"adapters/pulse/PulseOutput.h\"  // spaced", false},
        {"src/engine/Mixer.cpp", "#include <adapters/pulse/PulseOutput.h>", false},
        {"src/engine/detail/Ring.h", "#include \"adapters/pulse/PulseOutput.h\"", false},
        {"src/engine/Mixer.cpp", "// #include \"adapters/pulse/PulseOutput.h\" was here", true},
        // A layer's tests keep to its rule; the test support is open to all.
        {"tests/platform/FrontmostAppTest.cpp", "#include \"adapters/x11/X11Properties.h\"", false},
        {"tests/dbus/SessionWatcherTest.cpp", "#include \"model/Settings.h\"", false},
        {"tests/engine/detail/MixerTest.cpp", "#include \"adapters/pulse/PulseOutput.h\"", false},
        {"tests/adapters/input/KeyMonitorTest.cpp", "#include \"adapters/x11/X11Properties.h\"", false},
        {"tests/adapters/x11/X11ShortcutTest.cpp", "#include \"platform/GlobalShortcut.h\"", true},
        {"tests/adapters/pulse/PulseEngineTest.cpp", "#include \"engine/SoundEngine.h\"", true},
        {"tests/platform/QuitSignalsTest.cpp", "#include \"support/x11/XClient.h\"", true},
        // Folders that are no layer: generated and system headers.
        {"src/engine/Mixer.cpp", "#include \"tacta/Config.h\"", true},
        {"src/engine/Mixer.cpp", "#include <linux/input.h>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        // A new tree for each case, so that a breach written for one cannot fail the next.
        LayerTree tree;
        // With this file each tree has a src folder, also where the case's own file lies under
        // tests/.
        tree.write("src/platform/Log.h", "#pragma once\n");
        tree.write(c.file, QString("#pragma once\n%1\n").arg(c.line));
        QString output;
        const int code = tree.configure(&output);
        if (c.allowed) {
            EXPECT_EQ(code, 0) << output.toStdString();
        } else {
            EXPECT_NE(code, 0);
            // The message names the file and the rule it breaks.
            EXPECT_TRUE(output.contains("Layer rule broken")) << output.toStdString();
            // CMake wraps long messages over several lines. simplified() turns each run of white
            // space into one space, so a phrase broken across two lines is still found.
            EXPECT_TRUE(output.simplified().contains(c.file)) << output.toStdString();
            EXPECT_TRUE(output.simplified().contains("may include only")) << output.toStdString();
        }
    }
}

// Links are followed through other libraries: tests_platform links tacta_helper, which links
// tacta_model, and the failure has to name tacta_model, the library out of bounds, rather than the
// helper between them.
TEST(LayerCheck, ALayersTestsLinkOnlyItsLayerAndThoseBelow)
{
    // The project's libraries as they stand on each other, and the test support on the platform.
    const QString libraries = "foreach(lib tacta_platform tacta_model tacta_engine tacta_dbus tacta_adapters_x11\n"
                              "          tacta_adapters_input tacta_app tacta_testsupport tacta_testsupport_x11)\n"
                              "  add_library(${lib} INTERFACE)\n"
                              "endforeach()\n"
                              "target_link_libraries(tacta_model INTERFACE tacta_platform)\n"
                              "target_link_libraries(tacta_engine INTERFACE $<LINK_ONLY:tacta_model>)\n"
                              "target_link_libraries(tacta_dbus INTERFACE tacta_platform)\n"
                              "target_link_libraries(tacta_adapters_x11 INTERFACE tacta_platform)\n"
                              "target_link_libraries(tacta_adapters_input INTERFACE tacta_engine)\n"
                              "target_link_libraries(tacta_app INTERFACE tacta_adapters_input tacta_adapters_x11)\n"
                              "target_link_libraries(tacta_testsupport INTERFACE tacta_platform)\n"
                              "target_link_libraries(tacta_testsupport_x11 INTERFACE tacta_testsupport)\n";
    struct Case {
        const char* test;
        const char* links;
        const char* above;  // the library named in the failure; none when allowed
    };
    // Two adapters show that layers side by side are closed to each other: tests_adapters_input
    // may link tacta_adapters_input, and through it the engine, but not tacta_adapters_x11.
    const Case cases[] = {
        {"tests_platform", "tacta_platform tacta_testsupport_x11", nullptr},
        {"tests_adapters_x11", "tacta_adapters_x11 tacta_testsupport_x11", nullptr},
        {"tests_adapters_input", "tacta_adapters_input tacta_testsupport_x11", nullptr},
        {"tests_engine", "tacta_engine", nullptr},
        // A platform test that reaches an adapter, directly or through a test helper.
        {"tests_platform", "tacta_platform tacta_adapters_x11", "tacta_adapters_x11"},
        {"tests_platform", "tacta_helper", "tacta_model"},
        // Through a wrapper, and up from a layer above the platform.
        {"tests_dbus", "$<LINK_ONLY:tacta_engine>", "tacta_engine"},
        {"tests_adapters_input", "tacta_adapters_x11", "tacta_adapters_x11"},
        {"tests_engine", "tacta_app", "tacta_app"},
        // Not a layer's test: any link goes.
        {"tests_stress", "tacta_app", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.test) + " links " + c.links);
        // arg() binds to the last QString alone and fills each %1 with the test's name and %2 with
        // its links. The test is an INTERFACE library since the project has no language to build
        // an executable with; the check knows it by its name.
        LayerTree tree(libraries + "add_library(tacta_helper INTERFACE)\n"
                                   "target_link_libraries(tacta_helper INTERFACE tacta_testsupport tacta_model)\n"
                       + QString("add_library(%1 INTERFACE)\ntarget_link_libraries(%1 INTERFACE %2)\n")
                             .arg(c.test, c.links));
        QString output;
        const int code = tree.configure(&output);
        if (!c.above) {
            EXPECT_EQ(code, 0) << output.toStdString();
        } else {
            EXPECT_NE(code, 0);
            const QString text = output.simplified();
            // The semicolon closes the library's name, so a longer name that merely begins the
            // same way does not match.
            EXPECT_TRUE(text.contains(QString("Layer rule broken: %1 links %2;").arg(c.test, c.above)))
                << output.toStdString();
        }
    }
}

// Two files break two different rules. A check that stopped at the first breach would leave one of
// the paths out of the output.
TEST(LayerCheck, EveryBreachIsNamedInOneConfigure)
{
    LayerTree tree;
    tree.write("src/engine/Mixer.cpp", "#include \"adapters/pulse/PulseOutput.h\"\n");
    tree.write("src/model/Pack.cpp", "#include \"dbus/SessionWatcher.h\"\n");
    QString output;
    EXPECT_NE(tree.configure(&output), 0);
    const QString text = output.simplified();
    EXPECT_TRUE(text.contains("src/engine/Mixer.cpp")) << output.toStdString();
    EXPECT_TRUE(text.contains("src/model/Pack.cpp")) << output.toStdString();
}

TEST(LayerCheck, ANewFileIsSeenByTheNextBuild)
{
    LayerTree tree;
    // An include within its own layer, so that the tree starts out passing and the later failure
    // can come only from the file added after it.
    tree.write("src/engine/Mixer.cpp", "#include \"engine/Mixer.h\"\n");
    QString output;
    ASSERT_EQ(tree.configure(&output), 0) << output.toStdString();
    ASSERT_EQ(tree.build(&output), 0) << output.toStdString();

    // configure() is not called again and no other file mentions Tap.h, so the build has to notice
    // the new file and apply the rule by itself.
    tree.write("src/engine/Tap.h", "#include \"adapters/input/EvdevKeyBackend.h\"\n");
    EXPECT_NE(tree.build(&output), 0);
    // Each run replaces `output`, so the path found here comes from the last build.
    EXPECT_TRUE(output.simplified().contains("src/engine/Tap.h")) << output.toStdString();
}

}  // namespace
