// Installs an update archive the way the updater does, and stops after each
// step until told to go on (a line on standard input), so a test can kill it
// there: tacta_install_probe ARCHIVE STAGING BUNDLE BUILD RUNNING_BUILD

#include "updates/UpdateInstall.h"

#include <cstdio>
#include <cstring>

namespace {

void reached(const char* stage)
{
    std::printf("%s\n", stage);
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        std::exit(3);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    using namespace tacta;
    const auto prepared = prepareUpdate(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                        QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    if (!prepared.update) {
        std::fprintf(stderr, "%s\n", qPrintable(prepared.error));
        return 1;
    }
    reached("unpacked");
    const auto error = installPrepared(*prepared.update, QString::fromLocal8Bit(argv[3]), [](InstallStage stage) {
        reached(stage == InstallStage::copied ? "copied" : "swapped");
    });
    if (error) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    std::printf("done\n");
    return 0;
}
