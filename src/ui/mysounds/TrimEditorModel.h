#pragma once

#include "app/MySoundsController.h"
#include "usersounds/TrimSelection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tacta {

// The state of one open trim editor: the untouched source of a sound, its
// waveform, the selection and the Play / Whole Sound / Apply actions. Made
// when a row opens its editor and dropped when it closes. Main thread.
class TrimEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::MySoundsController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString soundId READ soundId WRITE setSoundId NOTIFY soundIdChanged)
    Q_PROPERTY(QList<qreal> peaks READ peaks NOTIFY loaded)
    Q_PROPERTY(double duration READ duration NOTIFY loaded)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool applying READ applying NOTIFY applyingChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(double selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(double selectionEnd READ selectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY selectionChanged)
    Q_PROPERTY(int dragging READ dragging NOTIFY draggingChanged)
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY enabledChanged)
    Q_PROPERTY(bool canWholeSound READ canWholeSound NOTIFY enabledChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY enabledChanged)
    // How the keys move a handle, for its description.
    Q_PROPERTY(QString keySteps READ keySteps CONSTANT)

public:
    // Which handle: none, the start or the end.
    enum Edge { NoEdge = -1, StartEdge = 0, EndEdge = 1 };
    Q_ENUM(Edge)

    explicit TrimEditorModel(QObject* parent = nullptr);

    MySoundsController* controller() const { return m_controller; }
    void setController(MySoundsController* controller);
    const QString& soundId() const { return m_soundId; }
    void setSoundId(const QString& id);

    QList<qreal> peaks() const { return m_peaks; }
    double duration() const { return m_duration; }
    bool loading() const { return m_loading; }
    bool applying() const { return m_applying; }
    QString problem() const { return m_problem.value_or(QString()); }
    double selectionStart() const { return m_selection.start; }
    double selectionEnd() const { return m_selection.end; }
    QString caption() const { return m_selection.caption(m_duration); }
    int dragging() const { return m_dragging; }
    bool canPlay() const { return !m_loading && !m_samples.empty(); }
    bool canWholeSound() const { return !m_loading && !m_selection.isWhole(); }
    bool canApply() const { return !m_loading && !m_applying && !m_samples.empty(); }

    // A press or drag at `x` of a waveform `width` wide; the end of the drag.
    Q_INVOKABLE void pointerChanged(double x, double width);
    Q_INVOKABLE void pointerEnded();
    // A slider or an arrow key: puts one handle at `position` (0...1) by the move rule.
    Q_INVOKABLE void moveEdge(int edge, double position);
    // Moves one handle by `seconds` of source (arrow keys).
    Q_INVOKABLE void nudgeEdge(int edge, double seconds);
    // Moves one handle by the step of `key` (trimKeyStep); false for a key without one.
    Q_INVOKABLE bool nudgeByKey(int edge, int key, int modifiers);
    QString keySteps() const;
    Q_INVOKABLE void play();
    Q_INVOKABLE void wholeSound();
    Q_INVOKABLE void apply();

    // Test hook: the source as the load gave it.
    const std::vector<float>& samples() const { return m_samples; }

Q_SIGNALS:
    void controllerChanged();
    void soundIdChanged();
    void loaded();
    void loadingChanged();
    void applyingChanged();
    void problemChanged();
    void selectionChanged();
    void draggingChanged();
    void enabledChanged();
    // The editor should close (Cancel is the view's own).
    void closeRequested();

private:
    void load();
    void setLoading(bool loading);
    void setApplying(bool applying);
    void setProblem(const std::optional<QString>& problem);
    void setSelection(const TrimSelection& selection);
    void setDragging(int edge);

    QPointer<MySoundsController> m_controller;
    QString m_soundId;
    unsigned m_generation = 0;
    std::vector<float> m_samples;
    QList<qreal> m_peaks;
    double m_duration = 0;
    TrimSelection m_selection;
    int m_dragging = NoEdge;
    bool m_loading = true;
    bool m_applying = false;
    std::optional<QString> m_problem;
};

}  // namespace tacta
