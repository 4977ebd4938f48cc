#pragma once

#include "ui/settings/PackCardListModel.h"

#include "app/ViewContext.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace tacta {

class AppState;
class PackCatalog;


// The Sounds page: the pack warning, the now-playing card, the four sound
// options and the switch library with its type filter. The filter is the
// page's own state and starts at "All" with every new page. Main thread.
// Made in QML, it reaches the application through `app` (required).
class SoundsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    // "" for All, else a kind's stored name ("linear", ..., "fun").
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterValues READ filterValues CONSTANT)
    Q_PROPERTY(QStringList filterNames READ filterNames CONSTANT)
    Q_PROPERTY(QString hint READ hint NOTIFY filterChanged)
    Q_PROPERTY(tacta::PackCardListModel* packs READ packs CONSTANT)

    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY optionsChanged)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY optionsChanged)
    Q_PROPERTY(double stereoWidth READ stereoWidth WRITE setStereoWidth NOTIFY optionsChanged)
    Q_PROPERTY(bool keyUpSounds READ keyUpSounds WRITE setKeyUpSounds NOTIFY optionsChanged)
    Q_PROPERTY(bool keepAudioReady READ keepAudioReady WRITE setKeepAudioReady NOTIFY optionsChanged)
    Q_PROPERTY(QString packProblem READ packProblem NOTIFY packProblemChanged)

    Q_PROPERTY(QString switchName READ switchName NOTIFY nowPlayingChanged)
    Q_PROPERTY(bool switchKnown READ switchKnown NOTIFY nowPlayingChanged)
    Q_PROPERTY(QString switchSwatch READ switchSwatch NOTIFY nowPlayingChanged)
    Q_PROPERTY(QString switchTypeName READ switchTypeName NOTIFY nowPlayingChanged)
    Q_PROPERTY(QString switchTypeColor READ switchTypeColor NOTIFY nowPlayingChanged)
    Q_PROPERTY(QString switchDescription READ switchDescription NOTIFY nowPlayingChanged)
    Q_PROPERTY(QString profileLine READ profileLine NOTIFY nowPlayingChanged)

public:
    using Preview = std::function<void(const QString& packId)>;

    explicit SoundsPageModel(QObject* parent = nullptr);
    SoundsPageModel(AppState& state, PackCatalog& catalog, Preview preview, QObject* parent = nullptr);
    ~SoundsPageModel() override;

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

    QString filter() const;
    void setFilter(const QString& raw);
    QStringList filterValues() const;
    QStringList filterNames() const;
    QString hint() const;
    PackCardListModel* packs() { return &m_packs; }

    double volume() const;
    void setVolume(double value);
    QString volumeText() const;
    double stereoWidth() const;
    void setStereoWidth(double value);
    bool keyUpSounds() const;
    void setKeyUpSounds(bool on);
    bool keepAudioReady() const;
    void setKeepAudioReady(bool on);
    // Empty while there is no problem.
    QString packProblem() const;

    QString switchName() const;
    bool switchKnown() const;
    QString switchSwatch() const;
    QString switchTypeName() const;
    QString switchTypeColor() const;
    QString switchDescription() const;
    // Empty when hidden.
    QString profileLine() const;

    // A card's click: a switch becomes the base sound of every key; a fun pack goes on or off.
    Q_INVOKABLE void select(const QString& packId);
    // Plays the pack without choosing it.
    Q_INVOKABLE void preview(const QString& packId);
    Q_INVOKABLE void previewCurrentSwitch();
    // Opens the Keyboard page.
    Q_INVOKABLE void customizeKeys();

Q_SIGNALS:
    void appChanged();
    void filterChanged();
    void optionsChanged();
    void packProblemChanged();
    void nowPlayingChanged();

private:
    void attach(AppState& state, PackCatalog& catalog);
    std::optional<PackInfo> baseSwitch() const;

    ViewContext* m_app = nullptr;  // outlives every view
    AppState* m_state = nullptr;
    PackCatalog* m_catalog = nullptr;
    Preview m_preview;
    std::optional<PackType> m_filter;
    PackCardListModel m_packs;
};

}  // namespace tacta
