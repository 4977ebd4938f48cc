/*
 * Checks the activation hints that travel with a request, in their two forms: a map of platform
 * data and a single text line. Hints are filtered on the way in from either form, so a bad one
 * comes out empty while the request itself survives. A line whose request is unknown gives no
 * result at all.
 */
#include "platform/InstanceChannel.h"

#include <gtest/gtest.h>

using tacta::ActivationHints;
using tacta::InstanceRequest;

namespace {

TEST(ActivationHints, PlatformDataKeepsOnlyShortPrintableTexts)
{
    struct Case {
        const char* name;
        QVariant value;
        QString expected;
    };
    // A text passes when it is printable ASCII without spaces and at most 512 characters long; 513
    // is dropped whole, not shortened.
    const std::vector<Case> cases{
        {"a token", QStringLiteral("kwin-4711_TIME12"), QStringLiteral("kwin-4711_TIME12")},
        {"empty", QString(), QString()},
        {"not a text", QVariant(42), QString()},
        {"a space inside", QStringLiteral("a b"), QString()},
        {"a line break", QStringLiteral("a\nb"), QString()},
        {"not ASCII", QStringLiteral("t\u00f6ken"), QString()},
        {"too long", QString(513, u'x'), QString()},
        {"longest allowed", QString(512, u'x'), QString(512, u'x')},
    };
    for (const Case& c : cases) {
        // The same value goes in under both keys, so both fields must follow the same rule.
        const ActivationHints hints = ActivationHints::fromPlatformData(
            {{QStringLiteral("activation-token"), c.value}, {QStringLiteral("desktop-startup-id"), c.value}});
        EXPECT_EQ(hints.activationToken, c.expected) << c.name;
        EXPECT_EQ(hints.desktopStartupId, c.expected) << c.name;
    }
}

TEST(ActivationHints, PlatformDataNamesOnlyWhatIsThere)
{
    EXPECT_TRUE(ActivationHints{}.toPlatformData().isEmpty());
    // The empty startup id must not appear as a key with an empty value.
    const QVariantMap data = ActivationHints{QStringLiteral("tok"), QString()}.toPlatformData();
    EXPECT_EQ(data, (QVariantMap{{QStringLiteral("activation-token"), QStringLiteral("tok")}}));
}

TEST(RequestLine, RoundTrips)
{
    // The token holds = and %, which have a meaning in the line itself, so it comes back intact
    // only if they are escaped.
    const std::vector<std::pair<InstanceRequest, ActivationHints>> cases{
        {InstanceRequest::Activate, {}},
        {InstanceRequest::Activate, {QStringLiteral("tok=%+&1"), QStringLiteral("id_TIME9")}},
        {InstanceRequest::Activate, {QString(), QStringLiteral("only-startup")}},
        {InstanceRequest::ToggleSound, {}},
    };
    for (const auto& [request, hints] : cases) {
        const QByteArray line = tacta::requestLine(request, hints);
        // A line break ends a request, so none may occur inside; the one added for parsing stands
        // for that end.
        EXPECT_FALSE(line.contains('\n'));
        const auto parsed = tacta::parseRequestLine(line + '\n');
        ASSERT_TRUE(parsed) << line.toStdString();
        EXPECT_EQ(parsed->first, request);
        EXPECT_EQ(parsed->second, hints) << line.toStdString();
    }
}

TEST(RequestLine, ReadsOldLinesAndDropsWhatDoesNotRead)
{
    struct Case {
        QByteArray line;
        std::optional<InstanceRequest> request;
        ActivationHints hints;
    };
    // Hints are judged after decoding: a%20b turns into a text with a space and x%0Ay into one
    // with a line break, so both are dropped. Unknown keys and a key without a value are passed
    // over.
    const std::vector<Case> cases{
        {"Activate", InstanceRequest::Activate, {}},
        {"ToggleSound\n", InstanceRequest::ToggleSound, {}},
        {"Quit", std::nullopt, {}},
        {"", std::nullopt, {}},
        {"Activate unknown-key=1 activation-token", InstanceRequest::Activate, {}},
        {"Activate activation-token=a%20b", InstanceRequest::Activate, {}},
        {"Activate desktop-startup-id=x%0Ay", InstanceRequest::Activate, {}},
        {"Activate activation-token=ok", InstanceRequest::Activate, {QStringLiteral("ok"), QString()}},
    };
    for (const Case& c : cases) {
        const auto parsed = tacta::parseRequestLine(c.line);
        // Must be an ASSERT: both optionals are read below on the strength of this match.
        ASSERT_EQ(parsed.has_value(), c.request.has_value()) << c.line.toStdString();
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->first, *c.request) << c.line.toStdString();
        EXPECT_EQ(parsed->second, c.hints) << c.line.toStdString();
    }
}

}  // namespace
