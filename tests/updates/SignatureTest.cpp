/*
 * Checks Minisign keys and signatures by round trip and by refusal. Fresh key pairs are written as
 * text and parsed back; then a message is signed and verified, first untouched and then with a
 * changed message, comment, key or signature. The good verdict comes first, so that a later
 * refusal can be put down to the change its case makes.
 */
#include "updates/Minisign.h"

#include <gtest/gtest.h>

namespace {

using namespace tacta;

TEST(Minisign, KeysSurviveTheirTextForm)
{
    const MinisignKeyPair pair = generateMinisignKeyPair();
    const auto publicKey = parseMinisignPublicKey(minisignPublicKeyText(pair.publicKey));
    ASSERT_TRUE(publicKey);
    EXPECT_EQ(publicKey->key, pair.publicKey.key);
    EXPECT_EQ(publicKey->keyId, pair.publicKey.keyId);
    const auto line = parseMinisignPublicKey(minisignPublicKeyLine(pair.publicKey));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->key, pair.publicKey.key);
    const auto secret = parseMinisignSecretKey(minisignSecretKeyText(pair.secretKey));
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->key, pair.secretKey.key);

    // A flipped bit in the secret key's text fails its checksum.
    QByteArray text = minisignSecretKeyText(pair.secretKey);
    // The newline ends the comment line, so this is the 120th character of the base64 line, which
    // carries the low six bits of decoded byte 89. Writing A or B there keeps the text valid
    // base64, so decoding alone cannot be what refuses it.
    const qsizetype at = text.indexOf('\n') + 120;
    text[at] = text[at] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(parseMinisignSecretKey(text));
    EXPECT_FALSE(parseMinisignPublicKey("untrusted comment: x\nnot base64 at all\n"));
}

TEST(Minisign, OnlyTheSignedBytesWithTheirCommentVerify)
{
    const MinisignKeyPair pair = generateMinisignKeyPair();
    const MinisignKeyPair other = generateMinisignKeyPair();
    const QByteArray message = "tacta 2.1 (215)";
    const QByteArray signature = minisignSign(message, pair.secretKey, QStringLiteral("file:a build:215"));
    ASSERT_FALSE(signature.isEmpty());

    const MinisignVerdict good = minisignVerify(message, signature, pair.publicKey);
    EXPECT_TRUE(good.valid) << good.problem.toStdString();
    EXPECT_EQ(good.trustedComment, QStringLiteral("file:a build:215"));

    QByteArray otherComment = signature;
    otherComment.replace("build:215", "build:999");
    // With equal key ids, comparing ids cannot refuse the signature; the check against the key
    // itself has to.
    MinisignPublicKey sameIdOtherKey = other.publicKey;
    sameIdOtherKey.keyId = pair.publicKey.keyId;
    struct Case {
        const char* name;
        QByteArray message;
        QByteArray signature;
        MinisignPublicKey key;
    };
    const Case cases[] = {
        {"changed message", "tacta 2.1 (216)", signature, pair.publicKey},
        {"empty message", "", signature, pair.publicKey},
        {"changed trusted comment", message, otherComment, pair.publicKey},
        {"other key", message, signature, other.publicKey},
        {"other key under the same id", message, signature, sameIdOtherKey},
        {"no signature", message, "", pair.publicKey},
        {"cut signature", message, signature.left(signature.size() / 2), pair.publicKey},
        {"signature of the other key", message, minisignSign(message, other.secretKey, QStringLiteral("x")),
         pair.publicKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MinisignVerdict verdict = minisignVerify(c.message, c.signature, c.key);
        EXPECT_FALSE(verdict.valid);
        // A refusal must also say why, in every case.
        EXPECT_FALSE(verdict.problem.isEmpty());
    }
}

}  // namespace
