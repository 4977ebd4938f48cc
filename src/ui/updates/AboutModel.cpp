/*
 * Gathers what the about window shows: a version line, a mail link when the address allows one,
 * and a page of text for each tab. Tab labels, file names and licence pages all follow the order
 * of one table, so the same tab number means the same document in each. The pages are read once,
 * in the constructor, and live as long as the model.
 */
#include "AboutModel.h"

#include "app/AppInfo.h"

#include "Credits.h"
#include "InlineMarkdown.h"
#include "model/ResourceDirectory.h"

#include <QDesktopServices>
#include <QJSEngine>

namespace tacta {

namespace {

// The rattlekit source's web site, named in its tab.
constexpr auto kRattlekitDomain = "rattlekit.org";

// The third-party licences, each in a tab of its own after the credits.
struct LicenceNote {
    const char16_t* file;
    const char* label;  // translated in tabLabels
};
// QT_TRANSLATE_NOOP only marks a label for translation; tr() looks it up later, so the context
// given here has to stay the class's own name.
constexpr LicenceNote kLicenceNotes[] = {
    {u"LICENSE-rattlekit.md", nullptr},  // labelled by kRattlekitDomain
    {u"LICENSE-clatterbox.md", QT_TRANSLATE_NOOP("tacta::AboutModel", "Clatterbox licence")},
    // The symbols drawn in the windows.
    {u"LICENSE-symbols.md", QT_TRANSLATE_NOOP("tacta::AboutModel", "Icons licence")},
};

}  // namespace

std::optional<QUrl> supportMailUrl(const QString& address)
{
    if (address.isEmpty() || address.count(u'@') != 1)
        return std::nullopt;
    // Exactly one "@" is left at this point, so this is the separator. At either end of the
    // address it would leave the name or the host empty.
    const qsizetype at = address.indexOf(u'@');
    if (at == 0 || at == address.size() - 1)
        return std::nullopt;
    for (const QChar c : address) {
        // In a mailto URL "?" begins the header fields and a comma separates recipients, so either
        // could turn one address into something more.
        if (c.isSpace() || c.category() == QChar::Other_Control || QStringView(u"?#&/:<>\"\\,;").contains(c))
            return std::nullopt;
    }
    const QUrl url(QStringLiteral("mailto:") + address, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

AboutModel::AboutModel(QObject* parent)
    : AboutModel(Facts{appVersion(), appBuild(), supportEmail(), resourceDirectory()}, parent)
{
}

AboutModel::AboutModel(const Facts& facts, QObject* parent)
    : QObject(parent),
      m_versionLine(QStringLiteral("Version %1 (%2)").arg(facts.version, facts.build)),
      m_mailAddress(facts.supportEmail),
      m_mailUrl(supportMailUrl(facts.supportEmail))
{
    // This page is added even when its file cannot be read, so m_pages is never empty and
    // credits() can take the front.
    m_pages.push_back(std::make_unique<CreditsListModel>(
        credits::readBundleText(facts.resourceFolder, QStringLiteral("sounds.md"))));
    for (const QString& file : licenceFiles())
        m_pages.push_back(std::make_unique<CreditsListModel>(credits::readBundleText(facts.resourceFolder, file)));
    // Handed to QML by page(), which would otherwise give them to its collector.
    for (const auto& page : m_pages)
        QJSEngine::setObjectOwnership(page.get(), QJSEngine::CppOwnership);
}

AboutModel::~AboutModel() = default;

QStringList AboutModel::tabLabels() const
{
    QStringList labels{tr("Sound credits")};
    for (const LicenceNote& note : kLicenceNotes)
        labels.append(note.label ? tr(note.label) : QLatin1String(kRattlekitDomain) + tr(" licence"));
    return labels;
}

QStringList AboutModel::licenceFiles()
{
    QStringList files;
    for (const LicenceNote& note : kLicenceNotes)
        files.append(QString::fromUtf16(note.file));
    return files;
}

CreditsListModel* AboutModel::page(int tab) const
{
    // Tab 0 is the credits, so the licence at position n of licenceFiles() is page n + 1.
    return tab >= 0 && std::size_t(tab) < m_pages.size() ? m_pages[std::size_t(tab)].get() : nullptr;
}

bool AboutModel::openMail() const
{
    return m_mailUrl && QDesktopServices::openUrl(*m_mailUrl);
}

bool AboutModel::openLink(const QString& link) const
{
    return openSafeLink(link);
}

}  // namespace tacta
