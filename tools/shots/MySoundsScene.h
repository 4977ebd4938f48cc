#pragma once

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "app/MySoundsController.h"
#include "app/ViewContext.h"
#include "platform/AudioCapture.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QTemporaryDir>

#include <memory>

namespace tacta {

// A My Sounds page's data for a shot: its own state and controller over a
// folder of made-up sounds, optionally caught in the middle of a recording.
// Registered as TactaShots.MySoundsScene.
class MySoundsScene : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool withSounds MEMBER m_withSounds)
    Q_PROPERTY(bool recording MEMBER m_recording)
    Q_PROPERTY(tacta::ViewContext* context READ context CONSTANT)
    Q_PROPERTY(QString firstSoundId READ firstSoundId NOTIFY readyChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit MySoundsScene(QObject* parent = nullptr);
    ~MySoundsScene() override;

    void classBegin() override {}
    void componentComplete() override;

    ViewContext* context() { return &m_context; }
    QString firstSoundId() const;
    bool ready() const { return m_ready; }

Q_SIGNALS:
    void readyChanged();

private:
    class StillClock;
    class Microphone;

    void writeSounds();

    bool m_withSounds = true;
    bool m_recording = false;
    bool m_ready = false;
    QTemporaryDir m_folder;
    PackCatalog m_catalog{resourceDirectory()};
    AppState m_state;
    ViewContext m_context{m_catalog};
    std::unique_ptr<StillClock> m_clock;
    std::unique_ptr<Microphone> m_microphone;
    std::unique_ptr<MySoundsController> m_controller;
};

}  // namespace tacta
