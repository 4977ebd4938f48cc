#pragma once

#include <QQuickImageProvider>

namespace tacta {

// "image://appicon/<name>": an application's icon by its icon theme name or
// absolute path, as desktop files give it. An unknown icon gives a null image,
// so views can show a symbol instead. Any thread.
class AppIconProvider : public QQuickImageProvider {
public:
    static constexpr const char* kId = "appicon";

    AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace tacta
