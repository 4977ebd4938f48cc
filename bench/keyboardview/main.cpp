// How long the drawn keyboard takes per frame while keys go down and up 20
// times a second: the paint of the whole keyboard into its texture, and the
// whole frame of a window showing it (synchronise, render, present).
// Usage: bench_keyboardview [seconds] [device pixel ratio]
#include "ui/keyboard/KeyboardCanvas.h"

#include "../support/BenchOptions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void report(const char* what, std::vector<double> values)
{
    if (values.empty()) {
        std::printf("%-28s no frames\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values)
        sum += v;
    std::printf("%-28s n=%4zu  mean %6.2f ms  median %6.2f ms  p95 %6.2f ms  max %6.2f ms\n", what, values.size(),
                sum / double(values.size()), values[values.size() / 2], values[values.size() * 95 / 100],
                values.back());
}

// The keys typed in turn: a sentence's letters and Space.
const std::vector<std::uint16_t> kTyped{17, 4, 14, 49, 12, 32, 34, 8, 40, 49, 11, 15, 31, 13, 45};

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addPositionalArgument("seconds", "How long keys go down and up (5).", "[seconds]");
    options.addPositionalArgument("ratio", "The device pixel ratio drawn at (2).", "[ratio]");
    tacta::bench::readOptions(options, app,
                              QStringLiteral("How long the drawn keyboard takes per frame while keys go down and "
                                             "up 20 times a second: the paint of the whole keyboard into its "
                                             "texture, and the whole frame of a window showing it (synchronise, "
                                             "render, present)."));
    const QStringList args = options.positionalArguments();
    const double seconds = args.size() > 0 ? std::max(1.0, args[0].toDouble()) : 5.0;
    const double dpr = args.size() > 1 ? std::max(1.0, args[1].toDouble()) : 2.0;
    constexpr double kWidth = 800;

    // 1. The paint alone: the whole keyboard (first frame, resize, scheme
    // change) and one typed key (only its rectangle is repainted).
    {
        tacta::KeyboardCanvas canvas;
        canvas.setKeyboardWidth(kWidth);
        canvas.setAccentHex("#3A76E0");
        canvas.setSelected({0});
        canvas.setBadges({{"36", QVariantMap{{"kind", "fun"}}}, {"12", QVariantMap{{"kind", "mine"}}}});
        const tacta::KeyboardGeometry g(kWidth);
        QImage image(int((g.width + 2 * tacta::kShadowRoomSide) * dpr),
                     int((g.height + tacta::kShadowRoomTop + tacta::kShadowRoomBottom) * dpr),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        std::vector<double> whole;
        std::vector<double> oneKey;
        const int frames = int(seconds * 40);  // a down and an up per key
        for (int i = 0; i < frames; ++i) {
            const std::uint16_t key = kTyped[std::size_t(i / 2) % kTyped.size()];
            canvas.setPressed(i % 2 == 0 ? QVariantList{int(key)} : QVariantList{});
            const QRectF dirty = canvas.keyRect(key).adjusted(-10, -10, 10, 10);
            {
                const auto start = Clock::now();
                QPainter p(&image);
                canvas.paint(&p);
                whole.push_back(msSince(start));
            }
            {
                const auto start = Clock::now();
                QPainter p(&image);
                p.setClipRect(dirty);
                canvas.paint(&p);
                oneKey.push_back(msSince(start));
            }
        }
        std::printf("keyboard %g pt wide at device pixel ratio %g\n", kWidth, dpr);
        report("paint: whole keyboard", whole);
        report("paint: one typed key", oneKey);
    }

    // 2. A window showing the keyboard while keys are typed at 20 per second.
    QQuickWindow window;
    window.resize(int(kWidth + 2 * tacta::kShadowRoomSide), 400);
    auto* canvas = new tacta::KeyboardCanvas(window.contentItem());
    canvas->setKeyboardWidth(kWidth);
    canvas->setSize({window.width() * 1.0, 380});
    canvas->setAccentHex("#3A76E0");
    window.show();

    std::vector<double> frames;
    Clock::time_point frameStart;
    bool inFrame = false;
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] {
        frameStart = Clock::now();
        inFrame = true;
    }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (inFrame)
            frames.push_back(msSince(frameStart));
        inFrame = false;
    }, Qt::DirectConnection);

    std::size_t step = 0;
    QTimer typing;
    typing.setInterval(25);  // a key goes down, 25 ms later up: 20 keys a second
    QObject::connect(&typing, &QTimer::timeout, [&] {
        const std::uint16_t key = kTyped[(step / 2) % kTyped.size()];
        canvas->setPressed(step % 2 == 0 ? QVariantList{int(key)} : QVariantList{});
        ++step;
    });
    typing.start();
    QTimer::singleShot(int(seconds * 1000), &app, &QGuiApplication::quit);
    app.exec();
    report("window frame (software)", frames);
    std::printf("key changes %zu, frames %zu\n", step, frames.size());
    return 0;
}
