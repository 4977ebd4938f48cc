/*
 * Reads a JSON recipe and returns it as a checked SwitchRecipe or FunRecipe. readRecipe parses the
 * file, then identityOf checks the shared fields first, because the type found there decides
 * whether funOf or switchOf reads the rest. All three fetch values through a Reader, which checks
 * kind and range and throws with the file's path in the message. Reading stops at the first fault,
 * so a caller never receives a half-filled recipe.
 */
#include "Recipe.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>
#include <stdexcept>

namespace tacta::packgen {
namespace {

class Reader {
public:
    explicit Reader(std::string path) : path_(std::move(path)) {}

    // Marked noreturn because the callers go straight on to use the value they have just tested.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error(path_ + ": " + what);
    }

    std::string text(const QJsonObject& o, const char* key) const
    {
        const QJsonValue v = o.value(key);
        // A missing key yields an undefined value, which is not a string, so absent, mistyped and
        // empty all end in the same error.
        if (!v.isString() || v.toString().isEmpty())
            fail(std::string("\"") + key + "\" must be a non-empty string");
        return v.toString().toStdString();
    }

    // The fallback applies only when the key is absent and is not range-checked itself. An
    // explicit null is not undefined, so it fails. Both bounds are allowed.
    double number(const QJsonObject& o, const char* key, double fallback, double lo, double hi) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || v.toDouble() < lo || v.toDouble() > hi)
            fail(std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to "
                 + std::to_string(hi));
        return v.toDouble();
    }

    Mode mode(const QJsonValue& v, const char* key) const
    {
        // toArray gives an empty array for any other kind of value, so the size test fails before
        // an element is indexed.
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != 3 || !a[0].isDouble() || !a[1].isDouble() || !a[2].isDouble())
            fail(std::string("\"") + key + "\" modes are [hz, decay ms, gain]");
        const Mode m{a[0].toDouble(), a[1].toDouble(), a[2].toDouble()};
        // 20 and 20000 Hz are both accepted; the decay must be above 0 and may reach 1000 ms. The
        // gain has no limit here.
        if (m.hz < 20 || m.hz > 20000 || m.decayMs <= 0 || m.decayMs > 1000)
            fail(std::string("\"") + key + "\" has a mode out of range");
        return m;
    }

    // With required false only a missing key is accepted; an empty list is refused either way.
    std::vector<Mode> modes(const QJsonObject& o, const char* key, bool required) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() && !required)
            return {};
        if (!v.isArray() || v.toArray().isEmpty())
            fail(std::string("\"") + key + "\" must list modes");
        std::vector<Mode> list;
        for (const QJsonValue& item : v.toArray())
            list.push_back(mode(item, key));
        return list;
    }

    // Fails on a missing key too, so callers test contains first for sections that may be left
    // out.
    QJsonObject object(const QJsonObject& o, const char* key) const
    {
        const QJsonValue v = o.value(key);
        if (!v.isObject())
            fail(std::string("\"") + key + "\" must be an object");
        return v.toObject();
    }

private:
    std::string path_;
};

PackIdentity identityOf(const Reader& r, const QJsonObject& o)
{
    PackIdentity id;
    id.id = r.text(o, "id");
    id.name = r.text(o, "name");
    id.type = r.text(o, "type");
    id.description = r.text(o, "description");
    id.swatch = r.text(o, "swatch");
    // A fraction is dropped, so 7.9 becomes 7. Every whole number up to 1e9 is exact in a double.
    id.seed = uint64_t(r.number(o, "seed", 1, 0, 1e9));
    static const std::set<std::string> kinds{"linear", "tactile", "clicky", "fun"};
    if (!kinds.count(id.type))
        r.fail("\"type\" must be linear, tactile, clicky or fun");
    // The length is tested first so that index 0 exists; "#1a2B3c" passes, "#fff" does not.
    if (id.swatch.size() != 7 || id.swatch[0] != '#'
        || id.swatch.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        r.fail("\"swatch\" must be # and six hexadecimal digits");
    // The id becomes the pack's folder name, so dots and path separators must stay out.
    if (id.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
        r.fail("\"id\" must be lower-case letters, digits and dashes");
    return id;
}

SwitchRecipe switchOf(const Reader& r, const QJsonObject& o, PackIdentity identity)
{
    SwitchRecipe s;
    s.identity = std::move(identity);
    // Each call passes the field's current value as its fallback, which leaves the defaults in
    // Recipe.h as the single place to change them.
    s.lengthMs = r.number(o, "lengthMs", s.lengthMs, 60, 200);
    // The section itself is required though its numbers are not: an empty "impact" object is
    // enough. The same goes for "release".
    const QJsonObject impact = r.object(o, "impact");
    s.impactWidthMs = r.number(impact, "widthMs", s.impactWidthMs, 0.05, 5);
    s.impactNoise = r.number(impact, "noise", s.impactNoise, 0, 2);
    s.cap = r.modes(o, "cap", true);
    s.body = r.modes(o, "body", true);
    if (o.contains("spring"))
        s.spring = r.mode(o.value("spring"), "spring");
    if (o.contains("bump")) {
        const QJsonObject b = r.object(o, "bump");
        SwitchRecipe::Bump bump;
        bump.leadMs = r.number(b, "leadMs", bump.leadMs, 2, 30);
        bump.lengthMs = r.number(b, "lengthMs", bump.lengthMs, 1, 20);
        bump.level = r.number(b, "level", bump.level, 0, 2);
        bump.hz = r.number(b, "hz", bump.hz, 200, 12000);
        // Assigned even when the section is empty, so a set optional means the recipe has a
        // "bump", with defaults for what it leaves out.
        s.bump = bump;
    }
    if (o.contains("click")) {
        const QJsonObject c = r.object(o, "click");
        SwitchRecipe::Click click;
        click.leadMs = r.number(c, "leadMs", click.leadMs, 2, 30);
        click.level = r.number(c, "level", click.level, 0, 5);
        click.widthMs = r.number(c, "widthMs", click.widthMs, 0.02, 2);
        click.release = r.number(c, "release", click.release, 0, 1);
        // The one part of a click without a default: the section needs at least one mode.
        click.modes = r.modes(c, "modes", true);
        s.click = click;
    }
    const QJsonObject release = r.object(o, "release");
    s.releaseLevel = r.number(release, "level", s.releaseLevel, 0.05, 1.5);
    s.releasePitch = r.number(release, "pitch", s.releasePitch, 0.7, 1.5);
    s.rattle = r.number(o, "rattle", s.rattle, 0, 1);
    if (o.contains("room")) {
        const QJsonObject room = r.object(o, "room");
        s.roomLevel = r.number(room, "level", s.roomLevel, 0, 1);
        s.roomDecayMs = r.number(room, "decayMs", s.roomDecayMs, 10, 300);
    }
    // Checked once all sections are read. The rules are one-sided: a clicky pack may also have a
    // bump, and a tactile one a click.
    if (s.identity.type == "tactile" && !s.bump)
        r.fail("a tactile pack needs a \"bump\"");
    if (s.identity.type == "clicky" && !s.click)
        r.fail("a clicky pack needs a \"click\"");
    if (s.identity.type == "linear" && (s.bump || s.click))
        r.fail("a linear pack has neither \"bump\" nor \"click\"");
    return s;
}

FunRecipe funOf(const Reader& r, const QJsonObject& o, PackIdentity identity)
{
    FunRecipe f;
    f.identity = std::move(identity);
    const QJsonValue sounds = o.value("sounds");
    if (!sounds.isArray() || sounds.toArray().isEmpty())
        r.fail("\"sounds\" must list the pack's sounds");
    // Filled while the sounds are read and used again to check the keys, so the sounds must come
    // first.
    std::set<std::string> files;
    for (const QJsonValue& v : sounds.toArray()) {
        if (!v.isObject())
            r.fail("every sound is an object");
        const QJsonObject so = v.toObject();
        FunSoundRecipe sound;
        sound.file = r.text(so, "file");
        sound.name = r.text(so, "name");
        // Only tested for being non-empty here; renderFunSound throws for a voice it does not
        // know.
        sound.voice = r.text(so, "voice");
        sound.hz = r.number(so, "hz", 0, 0, 8000);
        sound.seconds = r.number(so, "seconds", 0, 0, 2);
        if (!files.insert(sound.file).second)
            r.fail("\"" + sound.file + "\" is listed twice");
        // The name is joined to the pack's folder when written. Two dots in a row are refused
        // anywhere, so "a..b.wav" fails as well.
        if (sound.file.find("..") != std::string::npos || sound.file.find('/') != std::string::npos)
            r.fail("\"" + sound.file + "\" must be a plain file name");
        f.sounds.push_back(sound);
    }
    const QJsonObject keys = r.object(o, "keys");
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const std::string key = it.key().toStdString();
        if (!it.value().isString() || !files.count(it.value().toString().toStdString()))
            r.fail("key " + key + " must name a listed sound");
        // Gives each code one spelling: "0" and "30" pass, "030" does not, so two entries cannot
        // mean the same key.
        if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos
            || (key.size() > 1 && key[0] == '0'))
            r.fail("key " + key + " must be a plain decimal key code");
        f.keys[key] = it.value().toString().toStdString();
    }
    return f;
}

} // namespace

std::variant<SwitchRecipe, FunRecipe> readRecipe(const std::string& path)
{
    Reader r(path);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        r.fail("cannot be read");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        r.fail("is not a JSON object: " + error.errorString().toStdString());
    const QJsonObject o = doc.object();
    PackIdentity identity = identityOf(r, o);
    if (identity.type == "fun")
        return funOf(r, o, std::move(identity));
    // identityOf has refused unknown types, so only linear, tactile and clicky get this far.
    return switchOf(r, o, std::move(identity));
}

} // namespace tacta::packgen
