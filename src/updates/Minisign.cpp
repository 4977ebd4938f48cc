/*
 * Writes and checks minisign keys and signatures with libsodium. Text goes through payloadLine and
 * decode into raw bytes, whose length is checked before fields are cut out at fixed offsets.
 * Signing hashes the data, signs the hash, then signs that signature together with the trusted
 * comment; verifying takes the same steps and stops at the first mismatch. The QByteArray
 * overloads wrap their bytes in a buffer and call the stream versions, which read from the
 * device's current position.
 */
#include "updates/Minisign.h"

#include <QBuffer>
#include <QIODevice>
#include <QList>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace tacta {

namespace {

// The two markers differ only in the case of the second letter. Signatures made here carry the
// prehashed one, public keys the legacy one.
constexpr char kPrehashed[2] = {'E', 'D'};
constexpr char kLegacy[2] = {'E', 'd'};
constexpr qint64 kChunk = 64 * 1024;

// The base64 line of a minisign file: the first line that is no comment.
QByteArray payloadLine(const QByteArray& text, int which = 0)
{
    // `which` counts payload lines from zero: in a signature text, 0 is the signature and 1 the
    // signature over the trusted comment. A bare base64 line is payload 0 as well.
    int seen = 0;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith("untrusted comment:") || line.startsWith("trusted comment:"))
            continue;
        if (seen++ == which)
            return line;
    }
    return {};
}

QByteArray decode(const QByteArray& line)
{
    // One bad character gives an empty result instead of a partly decoded one, and the callers'
    // length checks then refuse it.
    const auto result = QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

// `from` holds exactly N bytes: the callers slice them out of a payload whose
// length they checked.
template <std::size_t N>
void copyInto(std::array<std::uint8_t, N>& to, QByteArrayView from)
{
    Q_ASSERT(from.size() == qsizetype(N));
    std::transform(from.begin(), from.end(), to.begin(), [](char c) { return std::uint8_t(c); });
}

QString hexId(const std::array<std::uint8_t, 8>& id)
{
    // minisign prints the id as a little-endian number.
    QByteArray reversed(reinterpret_cast<const char*>(id.data()), 8);
    // Id bytes 01 02 03 04 05 06 07 08 are shown as 0807060504030201.
    std::reverse(reversed.begin(), reversed.end());
    return QString::fromLatin1(reversed.toHex().toUpper());
}

// Hashes in chunks, so a large archive never has to fit in memory. A read error gives no hash at
// all, which keeps a partial one from being signed or compared.
std::optional<std::array<std::uint8_t, 64>> blake2b(QIODevice& data)
{
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, 64);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 read = data.read(buffer.data(), buffer.size());
        if (read < 0)
            return std::nullopt;
        // Zero counts as the end, so the device must have its data at hand, as a file or buffer
        // does.
        if (read == 0)
            break;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.constData()),
                                  static_cast<unsigned long long>(read));
    }
    std::array<std::uint8_t, 64> hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    return hash;
}

}  // namespace

bool sodiumReady()
{
    // Runs once, on the first call. sodium_init() returns 1 when the library was set up already,
    // which counts as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

MinisignKeyPair generateMinisignKeyPair()
{
    sodiumReady();
    MinisignKeyPair pair;
    crypto_sign_keypair(pair.publicKey.key.data(), pair.secretKey.key.data());
    // The id is random, not derived from the key. Both halves carry the same one, since
    // minisignVerify compares it to tell which key signed.
    randombytes_buf(pair.publicKey.keyId.data(), pair.publicKey.keyId.size());
    pair.secretKey.keyId = pair.publicKey.keyId;
    return pair;
}

std::optional<MinisignPublicKey> parseMinisignPublicKey(const QByteArray& text)
{
    const QByteArray bytes = decode(payloadLine(text));
    // 42 bytes in all: the marker at 0, the id at 2 and the key at 10.
    if (bytes.size() != 2 + 8 + 32 || !bytes.startsWith(QByteArray(kLegacy, 2)))
        return std::nullopt;
    MinisignPublicKey key;
    copyInto(key.keyId, QByteArrayView(bytes).sliced(2, 8));
    copyInto(key.key, QByteArrayView(bytes).sliced(10, 32));
    return key;
}

QByteArray minisignPublicKeyLine(const MinisignPublicKey& key)
{
    QByteArray bytes(kLegacy, 2);
    bytes.append(reinterpret_cast<const char*>(key.keyId.data()), 8);
    bytes.append(reinterpret_cast<const char*>(key.key.data()), 32);
    return bytes.toBase64();
}

QByteArray minisignPublicKeyText(const MinisignPublicKey& key)
{
    return "untrusted comment: minisign public key " + hexId(key.keyId).toLatin1() + '\n'
           + minisignPublicKeyLine(key) + '\n';
}

// sig_alg "Ed", kdf_alg 0 (unencrypted), cksum_alg "B2", salt, opslimit,
// memlimit, then key id, secret key and a BLAKE2b-256 checksum.
QByteArray minisignSecretKeyText(const MinisignSecretKey& key)
{
    QByteArray bytes("Ed", 2);
    bytes.append(QByteArray(2, '\0'));
    bytes.append("B2", 2);
    // Salt and limits matter only for deriving a key from a password, so they stay zero in an
    // unencrypted file.
    bytes.append(QByteArray(32 + 8 + 8, '\0'));
    bytes.append(reinterpret_cast<const char*>(key.keyId.data()), 8);
    bytes.append(reinterpret_cast<const char*>(key.key.data()), 64);
    // The checksum covers marker, id and secret key, 74 bytes, but not the fields between.
    // parseMinisignSecretKey must put together the same sequence.
    QByteArray summed("Ed", 2);
    summed.append(reinterpret_cast<const char*>(key.keyId.data()), 8);
    summed.append(reinterpret_cast<const char*>(key.key.data()), 64);
    unsigned char checksum[32];
    crypto_generichash(checksum, sizeof checksum, reinterpret_cast<const unsigned char*>(summed.constData()),
                       summed.size(), nullptr, 0);
    bytes.append(reinterpret_cast<const char*>(checksum), 32);
    // This scratch copy contains the secret key, so it is overwritten before its memory is given
    // back.
    sodium_memzero(summed.data(), summed.size());
    return "untrusted comment: minisign secret key (unencrypted)\n" + bytes.toBase64() + '\n';
}

std::optional<MinisignSecretKey> parseMinisignSecretKey(const QByteArray& text)
{
    QByteArray bytes = decode(payloadLine(text));
    const qsizetype expected = 2 + 2 + 2 + 32 + 8 + 8 + 8 + 64 + 32;
    std::optional<MinisignSecretKey> result;
    // The length must be 158 bytes. The two zero bytes at offset 2 say that the key is not
    // encrypted; anything else there is refused.
    if (bytes.size() == expected && bytes.startsWith("Ed") && bytes.mid(2, 2) == QByteArray(2, '\0')
        && bytes.mid(4, 2) == "B2") {
        const qsizetype at = 2 + 2 + 2 + 32 + 8 + 8;
        QByteArray summed = bytes.left(2) + bytes.mid(at, 8 + 64);
        unsigned char checksum[32];
        crypto_generichash(checksum, sizeof checksum, reinterpret_cast<const unsigned char*>(summed.constData()),
                           summed.size(), nullptr, 0);
        // The id starts at 54 and the checksum 72 bytes later, at 126, which leaves exactly its 32
        // bytes.
        if (sodium_memcmp(checksum, bytes.constData() + at + 72, 32) == 0) {
            MinisignSecretKey key;
            copyInto(key.keyId, QByteArrayView(bytes).sliced(at, 8));
            copyInto(key.key, QByteArrayView(bytes).sliced(at + 8, 64));
            result = key;
        }
        sodium_memzero(summed.data(), summed.size());
    }
    // Refused keys are wiped as well, which is why the function has a single return at its end.
    sodium_memzero(bytes.data(), bytes.size());
    return result;
}

QByteArray minisignSign(QIODevice& data, const MinisignSecretKey& key, const QString& trustedComment)
{
    if (!sodiumReady())
        return {};
    const auto hash = blake2b(data);
    if (!hash)
        return {};
    unsigned char signature[64];
    crypto_sign_detached(signature, nullptr, hash->data(), hash->size(), key.key.data());
    // A line break would end the comment early for the verifier, which would then check a shorter
    // text than was signed.
    const QByteArray comment = trustedComment.toUtf8().replace('\n', ' ');
    // Signing the first signature and the comment together ties them: the comment cannot be moved
    // to another signature.
    QByteArray global(reinterpret_cast<const char*>(signature), 64);
    global.append(comment);
    unsigned char globalSignature[64];
    crypto_sign_detached(globalSignature, nullptr, reinterpret_cast<const unsigned char*>(global.constData()),
                         global.size(), key.key.data());
    QByteArray line(kPrehashed, 2);
    line.append(reinterpret_cast<const char*>(key.keyId.data()), 8);
    line.append(reinterpret_cast<const char*>(signature), 64);
    return "untrusted comment: signature from tacta release key\n" + line.toBase64() + "\ntrusted comment: "
           + comment + '\n' + QByteArray(reinterpret_cast<const char*>(globalSignature), 64).toBase64() + '\n';
}

QByteArray minisignSign(const QByteArray& data, const MinisignSecretKey& key, const QString& trustedComment)
{
    QByteArray copy = data;
    // QBuffer needs a non-const array that outlives it, hence the local copy.
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return minisignSign(buffer, key, trustedComment);
}

MinisignVerdict minisignVerify(QIODevice& data, const QByteArray& signatureText, const MinisignPublicKey& key,
                               qint64 maxBytes)
{
    if (!sodiumReady())
        return {false, {}, QStringLiteral("libsodium did not start")};
    const QByteArray signature = decode(payloadLine(signatureText, 0));
    const QByteArray globalSignature = decode(payloadLine(signatureText, 1));
    QByteArray comment;
    bool commentSeen = false;
    for (const QByteArray& line : signatureText.split('\n')) {
        if (line.startsWith("trusted comment: ")) {
            // With two of them it would be unclear which one the second signature covers.
            if (commentSeen)
                return {false, {}, QStringLiteral("two trusted comments")};
            comment = line.mid(int(std::strlen("trusted comment: ")));
            // In a file with CRLF line ends the carriage return is not part of the signed comment.
            if (comment.endsWith('\r'))
                comment.chop(1);
            commentSeen = true;
        }
    }
    // These lengths, 74 and 64 bytes, keep the fixed offsets used below within range.
    if (signature.size() != 2 + 8 + 64 || globalSignature.size() != 64 || !commentSeen)
        return {false, {}, QStringLiteral("not a minisign signature")};
    // The id only selects the key and gives a clearer message; the signature check below decides.
    if (std::memcmp(signature.constData() + 2, key.keyId.data(), 8) != 0)
        return {false, {}, QStringLiteral("signed with another key")};
    const auto* sig = reinterpret_cast<const unsigned char*>(signature.constData() + 10);
    bool valid = false;
    if (signature.startsWith(QByteArray(kPrehashed, 2))) {
        const auto hash = blake2b(data);
        valid = hash && crypto_sign_verify_detached(sig, hash->data(), hash->size(), key.key.data()) == 0;
    } else if (signature.startsWith(QByteArray(kLegacy, 2))) {
        // A legacy signature covers the message itself, so all of it is read into memory. Asking
        // for one byte more than allowed exposes an oversized message: with a limit of 10, getting
        // 11 bytes means refusal.
        const QByteArray message = data.read(maxBytes + 1);
        valid = message.size() <= maxBytes
                && crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(message.constData()),
                                               message.size(), key.key.data())
                       == 0;
    } else {
        return {false, {}, QStringLiteral("unknown signature algorithm")};
    }
    if (!valid)
        return {false, {}, QStringLiteral("the signature does not match")};
    // Must match what minisignSign put together: the 64 signature bytes without marker and id,
    // then the comment.
    QByteArray global = signature.mid(10, 64) + comment;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(globalSignature.constData()),
                                    reinterpret_cast<const unsigned char*>(global.constData()), global.size(),
                                    key.key.data())
        != 0)
        return {false, {}, QStringLiteral("the trusted comment does not match")};
    // The comment is handed out only here, after both signatures have matched.
    return {true, QString::fromUtf8(comment), {}};
}

MinisignVerdict minisignVerify(const QByteArray& data, const QByteArray& signatureText, const MinisignPublicKey& key)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return minisignVerify(buffer, signatureText, key);
}

}  // namespace tacta
