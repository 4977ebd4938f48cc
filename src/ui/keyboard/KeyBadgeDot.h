#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// One badge as the drawn keyboard paints it, for the legend under it.
class KeyBadgeDot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // "pack", "fun" or "mine".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString swatch READ swatch WRITE setSwatch NOTIFY changed)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY changed)
public:
    explicit KeyBadgeDot(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString kind() const { return m_kind; }
    void setKind(const QString& kind);
    QString swatch() const { return m_swatch; }
    void setSwatch(const QString& swatch);
    double size() const { return m_size; }
    void setSize(double size);

Q_SIGNALS:
    void changed();

private:
    void resize();

    QString m_kind = QStringLiteral("fun");
    QString m_swatch;
    double m_size = 9;
};

}  // namespace tacta
