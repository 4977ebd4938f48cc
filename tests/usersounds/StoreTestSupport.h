#pragma once

#include "usersounds/CustomSoundStore.h"

#include "support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tacta::test {

// Starts an operation of the store and runs the event loop until its callback
// has run (or 60 s have passed).
template <typename T, typename Start>
std::optional<T> awaitStore(Start start)
{
    std::optional<T> result;
    start([&result](T value) { result.emplace(std::move(value)); });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 60000))
        return std::nullopt;
    return result;
}

// A store on a fresh "UserSounds" folder inside a temporary folder.
class StoreTest : public ::testing::Test {
protected:
    TempDir root;
    QString folder = root.file("UserSounds");
    std::unique_ptr<CustomSoundStore> store = std::make_unique<CustomSoundStore>(folder);

    std::optional<Outcome<UserSound>> import(const QString& path, float level = 0.1f)
    {
        return awaitStore<Outcome<UserSound>>(
            [&](auto done) { store->importFile(QUrl::fromLocalFile(path), level, done); });
    }
    std::optional<Outcome<UserSound>> add(std::vector<float> samples, const QString& name,
                                          UserSound::Source source = UserSound::Source::Recorded)
    {
        return awaitStore<Outcome<UserSound>>(
            [&](auto done) { store->add(std::move(samples), name, source, 0.1f, done); });
    }
    std::optional<std::optional<UserSoundError>> retrim(const QString& id, std::optional<AudioProcessor::Range> range)
    {
        return awaitStore<std::optional<UserSoundError>>(
            [&](auto done) { store->retrim(id, range, 0.1f, done); });
    }
};

}  // namespace tacta::test
