#pragma once

#include "app/AudioController.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace tacta {

class AppState;

// The packs the welcome page offers first, in this order.
inline const QStringList kFeaturedPackIds{QStringLiteral("cream"), QStringLiteral("holypanda"),
                                          QStringLiteral("mxblue"), QStringLiteral("topre")};

// The featured packs the catalogue has, in the featured order.
std::vector<PackInfo> featuredPacks(const PackCatalog::Contents& catalogue, const QStringList& ids);
// "8 more switches and fun packs are in the system tray later." for the
// catalogue's packs that are not among the cards shown.
QString morePacksText(const PackCatalog::Contents& catalogue, std::size_t shown);
// The first three sound names of a fun pack, joined by ", ".
QString funPackSoundNames(const PackManifest& manifest);
// The make-it-yours hint for the fun packs that are on.
QString funPackHint(bool actionOrMemeOn);

// Cards of packs to click on the first-run pages: the welcome page's featured
// switches (`kind` "switches") or the make-it-yours page's fun packs (`kind`
// "fun"). Roles: packId, name, type ("linear", ...), description, swatch,
// soundNames, selected (the base switch, or a fun pack that is on).
// Made in QML, it shows nothing until `app` (required) is set. Main thread.
class PackCardsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(tacta::AudioController* audio READ audio WRITE setAudio NOTIFY audioChanged)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString moreText READ moreText NOTIFY countChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY selectionChanged)
public:
    enum Role { PackIdRole = Qt::UserRole + 1, NameRole, TypeRole, DescriptionRole, SwatchRole, SoundNamesRole,
                SelectedRole };
    using Catalogue = std::function<std::shared_ptr<const PackCatalog::Contents>()>;
    using Preview = std::function<void(const QString& packId)>;

    explicit PackCardsModel(QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);
    AudioController* audio() const { return m_audio; }
    void setAudio(AudioController* audio);
    QString kind() const { return m_kind; }
    void setKind(const QString& kind);
    void setCatalogue(Catalogue catalogue);
    void setPreview(Preview preview) { m_preview = std::move(preview); }
    int count() const { return rowCount(); }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);
    QString moreText() const;
    QString hint() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A click on a card: the welcome page makes the pack the base switch and
    // plays it; the fun page puts the pack on or takes it off (silently).
    Q_INVOKABLE void activate(int row);
    // The links of the make-it-yours page.
    Q_INVOKABLE void openKeySounds();
    Q_INVOKABLE void openMySounds();

Q_SIGNALS:
    void appChanged();
    void stateChanged();
    void audioChanged();
    void kindChanged();
    void countChanged();
    void selectionChanged();

private:
    void rebuild();
    void refreshSelection();
    bool isSelected(const PackInfo& pack) const;

    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    QPointer<AudioController> m_audio;
    QString m_kind = QStringLiteral("switches");
    Catalogue m_catalogue;
    Preview m_preview;
    std::shared_ptr<const PackCatalog::Contents> m_contents;
    std::vector<PackInfo> m_packs;
    std::vector<bool> m_selected;
    QList<QMetaObject::Connection> m_connections;
};

}  // namespace tacta
