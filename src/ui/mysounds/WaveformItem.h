#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The trim editor's waveform in one item: a bar per peak, the parts outside
// the selection dimmed, and the two handles sticking out above and below.
class WaveformItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> peaks READ peaks WRITE setPeaks NOTIFY changed)
    Q_PROPERTY(qreal selectionStart READ selectionStart WRITE setSelectionStart NOTIFY changed)
    Q_PROPERTY(qreal selectionEnd READ selectionEnd WRITE setSelectionEnd NOTIFY changed)
    Q_PROPERTY(int dragging READ dragging WRITE setDragging NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY changed)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY changed)
    // How far the handles stick out above and below the bars.
    Q_PROPERTY(qreal handleOverhang READ handleOverhang CONSTANT)

public:
    explicit WaveformItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // Whether bar `index` of `count` lies inside the selection (its centre does).
    static bool barSelected(int index, int count, qreal start, qreal end);

    QList<qreal> peaks() const { return m_peaks; }
    void setPeaks(const QList<qreal>& peaks);
    qreal selectionStart() const { return m_start; }
    void setSelectionStart(qreal start);
    qreal selectionEnd() const { return m_end; }
    void setSelectionEnd(qreal end);
    int dragging() const { return m_dragging; }
    void setDragging(int edge);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor& color);
    QColor primary() const { return m_primary; }
    void setPrimary(const QColor& color);
    QColor background() const { return m_background; }
    void setBackground(const QColor& color);
    qreal handleOverhang() const { return 3; }

Q_SIGNALS:
    void changed();

private:
    template <typename T>
    void assign(T& field, const T& value);

    QList<qreal> m_peaks;
    qreal m_start = 0;
    qreal m_end = 1;
    int m_dragging = -1;
    QColor m_accent;
    QColor m_primary;
    QColor m_background;
};

}  // namespace tacta
