/*
 * Setting the controller or the sound id starts a load of the sound's original samples. Its
 * callback fills in the samples, duration, peaks and first selection, then ends the loading state.
 * Pointer, slider and key edits move an edge on a copy of the selection, and setSelection
 * publishes the result. Play and apply hand the kept range to the controller and get back an
 * optional problem text. The callbacks hold QPointers, because the editor may be destroyed before
 * they run.
 */
#include "TrimEditorModel.h"

#include "app/MySoundsController.h"
#include "ui/mysounds/TrimKeySteps.h"
#include "usersounds/CustomSoundStore.h"

namespace tacta {

TrimEditorModel::TrimEditorModel(QObject* parent) : QObject(parent) {}

void TrimEditorModel::setController(MySoundsController* controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
    load();
}

void TrimEditorModel::setSoundId(const QString& id)
{
    if (m_soundId == id)
        return;
    m_soundId = id;
    Q_EMIT soundIdChanged();
    load();
}

void TrimEditorModel::load()
{
    // The number goes up even when the load returns early below, so a reply still on its way for
    // the previous sound no longer matches and is dropped.
    const unsigned generation = ++m_generation;
    setLoading(true);
    setProblem(std::nullopt);
    // Loading stays true here, which keeps canPlay, canWholeSound and canApply false until both
    // the controller and the id are set, in either order.
    if (!m_controller || m_soundId.isEmpty())
        return;
    QPointer<TrimEditorModel> self(this);
    m_controller->store().originalSamples(m_soundId, [self, generation](std::vector<float> samples) {
        // A later load (another sound) or a closed editor drops this one.
        if (!self || generation != self->m_generation)
            return;
        self->m_samples = std::move(samples);
        // The cast makes this a floating-point division, so fractions of a second survive. An
        // empty source gives 0, on which pointerChanged and nudgeEdge return early.
        self->m_duration = double(self->m_samples.size()) / TrimSelection::kSampleRate;
        self->m_peaks.clear();
        for (float peak : AudioProcessor::waveformPeaks(self->m_samples, TrimSelection::kWaveformBuckets))
            self->m_peaks.append(peak);
        // Remains the default selection when the controller is gone or the sound is no longer in
        // the store's list.
        TrimSelection initial;
        if (self->m_controller) {
            for (const UserSound& sound : self->m_controller->store().sounds()) {
                if (sound.id == self->m_soundId)
                    initial = TrimSelection::initial(sound, self->m_duration);
            }
        }
        Q_EMIT self->loaded();
        // The caption follows the length too: told even when the selection stays 0...1.
        self->m_selection = initial;
        Q_EMIT self->selectionChanged();
        Q_EMIT self->enabledChanged();
        self->setLoading(false);
        if (self->m_samples.empty())
            self->setProblem(describe(EditError::OriginalMissing));
    });
}

void TrimEditorModel::pointerChanged(double x, double width)
{
    if (m_loading || m_duration <= 0)
        return;
    // The floor of 1 avoids dividing by zero before the item has a width. At x 30 of 200 the
    // position is 0.15; it is not clamped here, so a drag past the border hands move a value below
    // 0 or above 1.
    const double p = x / std::max(width, 1.0);
    // The edge is chosen on the first call of a drag and kept until pointerEnded, so the drag does
    // not switch handles when the pointer comes nearer to the other one.
    if (m_dragging == NoEdge)
        setDragging(m_selection.edgeNear(p) == TrimSelection::Edge::Start ? StartEdge : EndEdge);
    TrimSelection moved = m_selection;
    moved.move(m_dragging == StartEdge ? TrimSelection::Edge::Start : TrimSelection::Edge::End, p, m_duration);
    setSelection(moved);
    setProblem(std::nullopt);
}

void TrimEditorModel::pointerEnded()
{
    setDragging(NoEdge);
}

void TrimEditorModel::moveEdge(int edge, double position)
{
    // Also guards nudgeEdge, which reads any edge other than StartEdge as the end and passes the
    // number on unchanged.
    if (m_loading || (edge != StartEdge && edge != EndEdge))
        return;
    TrimSelection moved = m_selection;
    moved.move(edge == StartEdge ? TrimSelection::Edge::Start : TrimSelection::Edge::End, position, m_duration);
    setSelection(moved);
}

void TrimEditorModel::nudgeEdge(int edge, double seconds)
{
    if (m_duration <= 0)
        return;
    const double from = edge == StartEdge ? m_selection.start : m_selection.end;
    // Seconds become a share of the source: 0.1 s of a 4 s sound is 0.025, so a handle at 0.5 is
    // asked to go to 0.525.
    moveEdge(edge, from + seconds / m_duration);
}

bool TrimEditorModel::nudgeByKey(int edge, int key, int modifiers)
{
    const auto step = trimKeyStep(key, Qt::KeyboardModifiers(modifiers), m_duration);
    if (step)
        nudgeEdge(edge, *step);
    // True means the key has a step, not that the handle moved: during a load moveEdge ignores the
    // request and the result is still true.
    return step.has_value();
}

QString TrimEditorModel::keySteps() const
{
    return trimKeyStepsText();
}

void TrimEditorModel::play()
{
    if (!canPlay() || !m_controller)
        return;
    QPointer<TrimEditorModel> self(this);
    m_controller->previewSamples(m_samples, m_selection.keptRange(m_duration), [self](std::optional<QString> text) {
        if (self)
            self->setProblem(text);
    });
}

void TrimEditorModel::wholeSound()
{
    if (m_loading || m_selection.isWhole())
        return;
    setSelection({});
    setProblem(std::nullopt);
}

void TrimEditorModel::apply()
{
    // canApply is false while an earlier apply is running, so a second call before its callback
    // does nothing.
    if (!canApply() || !m_controller)
        return;
    setApplying(true);
    setProblem(std::nullopt);
    QPointer<TrimEditorModel> self(this);
    QPointer<MySoundsController> controller(m_controller);
    // Copied because soundId can change before the callback runs; the sound played at the end must
    // be the one that was trimmed.
    const QString id = m_soundId;
    m_controller->applyTrim(id, m_selection.keptRange(m_duration), [self, controller, id](std::optional<QString> text) {
        if (!self)
            return;
        self->setApplying(false);
        // On a problem the editor stays open with the selection untouched, and apply is possible
        // again.
        if (text) {
            self->setProblem(text);
            return;
        }
        Q_EMIT self->closeRequested();
        // The editor may be gone now; the controller plays the new sound.
        if (controller)
            controller->playSound(id);
    });
}

void TrimEditorModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
    Q_EMIT enabledChanged();
}

void TrimEditorModel::setApplying(bool applying)
{
    if (m_applying == applying)
        return;
    m_applying = applying;
    Q_EMIT applyingChanged();
    Q_EMIT enabledChanged();
}

void TrimEditorModel::setProblem(const std::optional<QString>& problem)
{
    if (m_problem == problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}

void TrimEditorModel::setSelection(const TrimSelection& selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
    Q_EMIT enabledChanged();
}

void TrimEditorModel::setDragging(int edge)
{
    if (m_dragging == edge)
        return;
    m_dragging = edge;
    Q_EMIT draggingChanged();
}

}  // namespace tacta
