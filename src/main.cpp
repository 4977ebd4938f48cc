#include "platform/Log.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    tacta::log::installHandler();
    QCoreApplication app(argc, argv);
    qCInfo(lcApp, "Launched");
    return 0;
}
