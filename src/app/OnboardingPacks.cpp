#include "app/OnboardingPacks.h"

#include "app/AppState.h"
#include "app/FollowState.h"
#include "app/AudioController.h"

namespace tacta {

namespace {
QString text(const std::string& value) { return QString::fromStdString(value); }
}  // namespace

std::vector<PackInfo> featuredPacks(const PackCatalog::Contents& catalogue, const QStringList& ids)
{
    std::vector<PackInfo> packs;
    for (const QString& id : ids) {
        const auto found = catalogue.byId.find(id.toStdString());
        if (found != catalogue.byId.end())
            packs.push_back(found->second);
    }
    return packs;
}

QString morePacksText(const PackCatalog::Contents& catalogue, std::size_t shown)
{
    const std::size_t total = catalogue.switches.size() + catalogue.fun.size();
    const std::size_t more = total > shown ? total - shown : 0;
    return QStringLiteral("%1 more switches and fun packs are in the system tray later.").arg(more);
}

QString funPackSoundNames(const PackManifest& manifest)
{
    QStringList names;
    if (manifest.sounds) {
        for (const auto& sound : *manifest.sounds) {
            if (names.size() == 3)
                break;
            names << text(sound.name);
        }
    }
    return names.join(QStringLiteral(", "));
}

QString funPackHint(bool actionOrMemeOn)
{
    return actionOrMemeOn ? QStringLiteral("Press Enter to hear it. Click again to take it off.")
                          : QStringLiteral("Click one, then press Enter.");
}

PackCardsModel::PackCardsModel(QObject* parent) : QAbstractListModel(parent) {}

void PackCardsModel::setApp(ViewContext* app)
{
    if (app == m_app || !app)
        return;
    m_app = app;
    PackCatalog* catalog = &app->catalog;
    setCatalogue([catalog] { return catalog->load(); });
    setState(app->state);
    setAudio(app->audio);
    Q_EMIT appChanged();
}

void PackCardsModel::setAudio(AudioController* audio)
{
    if (m_audio == audio)
        return;
    m_audio = audio;
    QPointer<AudioController> target = audio;
    m_preview = [target](const QString& id) {
        if (target)
            target->previewPack(id);
    };
    emit audioChanged();
}

void PackCardsModel::setState(AppState* state)
{
    if (m_state == state)
        return;
    m_state = state;
    followState(m_connections, state, this, {&AppState::profilesChanged, &AppState::activeProfileIdChanged},
                &PackCardsModel::refreshSelection);
    rebuild();
    emit stateChanged();
}

void PackCardsModel::setKind(const QString& kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    rebuild();
    emit kindChanged();
}

void PackCardsModel::setCatalogue(Catalogue catalogue)
{
    m_catalogue = std::move(catalogue);
    rebuild();
}

void PackCardsModel::rebuild()
{
    beginResetModel();
    m_contents = m_catalogue ? m_catalogue() : nullptr;
    m_packs.clear();
    if (m_contents)
        m_packs = m_kind == QLatin1String("fun") ? m_contents->fun : featuredPacks(*m_contents, kFeaturedPackIds);
    m_selected.assign(m_packs.size(), false);
    for (std::size_t i = 0; i < m_packs.size(); ++i)
        m_selected[i] = isSelected(m_packs[i]);
    endResetModel();
    emit countChanged();
    emit selectionChanged();
}

bool PackCardsModel::isSelected(const PackInfo& pack) const
{
    if (!m_state)
        return false;
    if (m_kind == QLatin1String("fun"))
        return m_state->activeProfile().hasFunPack(pack);
    return m_state->activeBasePack() == text(pack.id());
}

void PackCardsModel::refreshSelection()
{
    bool any = false;
    for (std::size_t i = 0; i < m_packs.size(); ++i) {
        const bool selected = isSelected(m_packs[i]);
        if (selected == m_selected[i])
            continue;
        m_selected[i] = selected;
        any = true;
        emit dataChanged(index(int(i)), index(int(i)), {SelectedRole});
    }
    if (any)
        emit selectionChanged();
}

QString PackCardsModel::moreText() const
{
    return m_contents ? morePacksText(*m_contents, m_packs.size()) : QString();
}

QString PackCardsModel::hint() const
{
    bool on = false;
    if (m_contents && m_state) {
        for (const char* id : {"action", "meme"}) {
            const auto found = m_contents->byId.find(id);
            on = on || (found != m_contents->byId.end() && m_state->activeProfile().hasFunPack(found->second));
        }
    }
    return funPackHint(on);
}

int PackCardsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_packs.size()); }

QVariant PackCardsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PackInfo& pack = m_packs[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return text(pack.manifest.name);
    case PackIdRole: return text(pack.id());
    case TypeRole: return text(std::string(packTypeRawValue(pack.manifest.type)));
    case DescriptionRole: return text(pack.manifest.description);
    case SwatchRole: return text(pack.manifest.swatch);
    case SoundNamesRole: return funPackSoundNames(pack.manifest);
    case SelectedRole: return bool(m_selected[std::size_t(index.row())]);
    default: return {};
    }
}

QHash<int, QByteArray> PackCardsModel::roleNames() const
{
    return {{PackIdRole, "packId"},       {NameRole, "name"},         {TypeRole, "type"},
            {DescriptionRole, "description"}, {SwatchRole, "swatch"}, {SoundNamesRole, "soundNames"},
            {SelectedRole, "selected"}};
}

void PackCardsModel::activate(int row)
{
    if (!m_state || row < 0 || row >= rowCount())
        return;
    const QString id = text(m_packs[std::size_t(row)].id());
    if (m_kind == QLatin1String("fun")) {
        const bool wasOn = m_selected[std::size_t(row)];
        m_state->toggleFunPack(id);
        if (!wasOn && m_preview)
            m_preview(id);
        return;
    }
    m_state->setBasePack(m_state->activeProfile().id, id);
    if (m_preview)
        m_preview(id);
}

void PackCardsModel::openKeySounds()
{
    if (!m_state)
        return;
    m_state->setPendingKeySelection(std::uint16_t(36));
    m_state->openSettings(SettingsTab::Keyboard);
}

void PackCardsModel::openMySounds()
{
    if (m_state)
        m_state->openSettings(SettingsTab::MySounds);
}

}  // namespace tacta
