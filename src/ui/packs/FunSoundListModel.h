#pragma once

#include "model/SoundRef.h"
#include "ui/design/ContextListModel.h"

#include <QList>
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
class FunSoundListModel : public tacta::ContextListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList codes READ codesVariant WRITE setCodesVariant NOTIFY codesChanged)
    // The row Tab reaches in the list: the first chosen sound, else the first
    // sound; -1 without sounds.
    Q_PROPERTY(int entryRow READ entryRow NOTIFY entryRowChanged)
    // The packs as screen readers get them, each a list of its own: per pack
    // its title, swatch, the row of its first sound and its sounds' titles.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
    // The rows of the chosen sounds.
    Q_PROPERTY(QVariantList chosenRows READ chosenRows NOTIFY entryRowChanged)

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

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<std::uint16_t>& codes() const { return m_codes; }
    void setCodes(const QList<std::uint16_t>& codes);
    QVariantList codesVariant() const;
    void setCodesVariant(const QVariantList& codes);

    Q_INVOKABLE void preview(int row);
    Q_INVOKABLE void choose(int row);

    int entryRow() const;
    QVariantList groups() const;
    QVariantList chosenRows() const;
    // The sound `steps` sounds on from `row` (headers skipped), stopping at
    // the first and last sound; -1 without sounds. From -1 forward reaches
    // the first sound, from the row count backward the last.
    Q_INVOKABLE int soundFrom(int row, int steps) const;

Q_SIGNALS:
    void codesChanged();
    void entryRowChanged();
    void groupsChanged();

private:
    struct Row {
        bool header;
        QString title;
        QString packId;
        QString file;
        QString swatch;
    };

    std::optional<SoundRef> soundAt(int row) const;
    // Groups and the entry follow every new set of rows.
    void announceResets();
    // Previews through the context's audio controller.
    void useContext(ViewContext& app) override;
    void loadRows(PackCatalog& catalog) override;
    void onProfiles() override;

    Preview m_preview;
    QList<Row> m_rows;
    QList<std::uint16_t> m_codes;
};

}  // namespace tacta
