#pragma once

#include "model/PackInfo.h"
#include "model/PackType.h"
#include "model/Profile.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tacta::packs {

// The section header of a kind of pack: its stored name in capitals.
QString sectionTitle(PackType type);
inline const QString kFunSectionTitle = QStringLiteral("FUN · ENTER, SPACE, BACKSPACE");

// Whether the pack is the profile's base switch.
bool isBaseSwitch(const Profile& active, const std::string& packId);

// A description followed by another sentence: one full stop between them,
// however the description ends (with or without its own, with spaces).
QString appendSentence(const QString& description, const QString& sentence);

// The tooltip of a switch-pack row.
QString switchRowHelp(const PackManifest& manifest, bool isBase);

// A fun pack is on when the catalogue knows it and every mapped key carries its sound.
bool isFunPackOn(const Profile& active, const std::optional<PackInfo>& catalogued);

// The tooltip of a fun-pack row.
QString funRowHelp(const PackManifest& manifest, bool on);
// What a screen reader says of a fun-pack row: the tooltip's news in words
// for any way of choosing it, not the mouse's.
QString funRowDescription(const PackManifest& manifest, bool on);

// The stored text of a fun pack's single sound.
QString funSoundText(const std::string& packId, const std::string& file);

// True only when every selected key carries exactly this fun sound.
bool isFunSoundChosen(const Profile& active, const QList<std::uint16_t>& codes, const std::string& packId,
                      const std::string& file);

}  // namespace tacta::packs
