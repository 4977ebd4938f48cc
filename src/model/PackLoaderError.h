#pragma once

#include <stdexcept>
#include <string>

namespace tacta {

// Pack and sound loading failures, each with the name it concerns.
class PackLoaderError : public std::exception {
public:
    enum class Kind { missingFile, emptyPack, unreadable };

    static PackLoaderError missingFile(std::string name) { return {Kind::missingFile, std::move(name)}; }
    static PackLoaderError emptyPack(std::string id) { return {Kind::emptyPack, std::move(id)}; }
    static PackLoaderError unreadable(std::string name) { return {Kind::unreadable, std::move(name)}; }

    Kind kind() const { return m_kind; }
    const std::string& payload() const { return m_payload; }
    // "Missing sound file x", "Pack x has no sounds", "Can't read x".
    const std::string& errorDescription() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    PackLoaderError(Kind kind, std::string payload);

    Kind m_kind;
    std::string m_payload;
    std::string m_message;
};

// A failure of the audio-file library itself while reading or writing,
// with its own message.
class AudioFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tacta
