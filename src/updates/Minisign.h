#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QIODevice;

namespace tacta {

// Keys and signatures in minisign's text format (Ed25519, the message
// prehashed with BLAKE2b-512 when the signature says "ED").
struct MinisignPublicKey {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 32> key{};
};

// Only unencrypted secret keys are read: the release tool takes the key file
// from a protected place, never from the repository.
struct MinisignSecretKey {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 64> key{};  // libsodium's seed + public half
};

struct MinisignKeyPair {
    MinisignPublicKey publicKey;
    MinisignSecretKey secretKey;
};

// False when libsodium could not be set up (then nothing verifies).
bool sodiumReady();

MinisignKeyPair generateMinisignKeyPair();

// Either the whole key file or its base64 line alone.
std::optional<MinisignPublicKey> parseMinisignPublicKey(const QByteArray& text);
std::optional<MinisignSecretKey> parseMinisignSecretKey(const QByteArray& text);
QByteArray minisignPublicKeyText(const MinisignPublicKey& key);
// The base64 line alone, as the build takes it.
QByteArray minisignPublicKeyLine(const MinisignPublicKey& key);
QByteArray minisignSecretKeyText(const MinisignSecretKey& key);

// A prehashed signature of everything `data` still has to read, with
// `trustedComment` (one line) signed along. Empty when reading fails.
QByteArray minisignSign(QIODevice& data, const MinisignSecretKey& key, const QString& trustedComment);
QByteArray minisignSign(const QByteArray& data, const MinisignSecretKey& key, const QString& trustedComment);

struct MinisignVerdict {
    bool valid = false;
    QString trustedComment;
    QString problem;  // why not, for the log
};

// Checks `signatureText` over everything `data` still has to read: the key
// id, the signature, and the signature of the trusted comment. A legacy
// signature of the whole message reads at most `maxBytes`.
MinisignVerdict minisignVerify(QIODevice& data, const QByteArray& signatureText, const MinisignPublicKey& key,
                               qint64 maxBytes = 256 * 1024 * 1024);
MinisignVerdict minisignVerify(const QByteArray& data, const QByteArray& signatureText, const MinisignPublicKey& key);

}  // namespace tacta
