#pragma once

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "app/AudioController.h"
#include "model/SoundRef.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>

namespace tacta {

class PackCatalog;

// Every single sound of every fun pack, under a header per pack, for the keys
// selected on the keyboard page. A row is chosen when every selected key
// carries its sound; choosing it gives the sound to all of them. Made in QML,
// it shows nothing until `app` (required) is set; it then previews through
// the application's audio controller. Main thread.
class FunSoundListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QVariantList codes READ codesVariant WRITE setCodesVariant NOTIFY codesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Plays one sound once at the given volume (the audio controller's preview).
    using Preview = std::function<void(const SoundRef&, float volume)>;

    enum Role {
        KindRole = Qt::UserRole + 1,  // "header" or "sound"
        TitleRole,
        PackIdRole,
        FileRole,
        SwatchRole,
        ChosenRole,
    };
    Q_ENUM(Role)

    explicit FunSoundListModel(QObject* parent = nullptr);
    FunSoundListModel(AppState* state, PackCatalog& catalog, Preview preview, QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

    const QList<std::uint16_t>& codes() const { return m_codes; }
    void setCodes(const QList<std::uint16_t>& codes);
    QVariantList codesVariant() const;
    void setCodesVariant(const QVariantList& codes);

    Q_INVOKABLE void preview(int row);
    Q_INVOKABLE void choose(int row);

Q_SIGNALS:
    void appChanged();
    void codesChanged();
    void stateChanged();
    void countChanged();

private:
    struct Row {
        bool header;
        QString title;
        QString packId;
        QString file;
        QString swatch;
    };

    std::optional<SoundRef> soundAt(int row) const;
    void load(PackCatalog& catalog);
    void refresh();

    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    Preview m_preview;
    QList<Row> m_rows;
    QList<std::uint16_t> m_codes;
};

}  // namespace tacta
