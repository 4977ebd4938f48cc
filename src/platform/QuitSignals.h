#pragma once

#include <QObject>

class QSocketNotifier;

namespace tacta {

// Turns SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, a closed terminal) into
// one signal on the main thread, so they end in the normal quit.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace tacta
