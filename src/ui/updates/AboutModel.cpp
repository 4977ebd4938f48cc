#include "AboutModel.h"

#include "app/AppInfo.h"

#include "Credits.h"
#include "InlineMarkdown.h"
#include "model/ResourceDirectory.h"

#include <QDesktopServices>

namespace tacta {

namespace {

// The rattlekit source's web site, named in its tab.
constexpr auto kRattlekitDomain = "rattlekit.org";

}  // namespace

std::optional<QUrl> supportMailUrl(const QString& address)
{
    if (address.isEmpty() || address.count(u'@') != 1)
        return std::nullopt;
    const qsizetype at = address.indexOf(u'@');
    if (at == 0 || at == address.size() - 1)
        return std::nullopt;
    for (const QChar c : address) {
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
      m_mailUrl(supportMailUrl(facts.supportEmail)),
      m_credits(std::make_unique<CreditsListModel>(
          credits::readBundleText(facts.resourceFolder, QStringLiteral("sounds.md")))),
      m_rattlekit(credits::readBundleText(facts.resourceFolder, QStringLiteral("LICENSE-rattlekit.md"))),
      m_clatterbox(credits::readBundleText(facts.resourceFolder, QStringLiteral("LICENSE-clatterbox.md")))
{
}

AboutModel::~AboutModel() = default;

QStringList AboutModel::tabLabels() const
{
    return {tr("Sound credits"), QLatin1String(kRattlekitDomain) + tr(" licence"), tr("Clatterbox licence")};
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
