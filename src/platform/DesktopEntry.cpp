/*
 * Writes and reads desktop entry values, where an Exec line carries two layers of encoding.
 * Writing quotes each argument first and then escapes the joined line as a string value;
 * parseExecValue undoes the layers in the opposite order, and field codes go last.
 * desktopEntryValue only picks the raw text of a key, so its result is still escaped and is what
 * parseExecValue expects. A change to one direction needs its counterpart in the other.
 */
#include "platform/DesktopEntry.h"

namespace tacta {

namespace {

// Characters that force an argument into double quotes.
bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

QString quoteArgument(const QString& arg)
{
    QString out;
    // An empty argument has to be written as "", since the parser sees no argument between two
    // bare spaces.
    bool needsQuotes = arg.isEmpty();
    for (QChar c : arg) {
        // Readers trim the value; any whitespace at either end must be inside quotes.
        if (isReserved(c) || c.isSpace())
            needsQuotes = true;
        if (c == u'%')
            out += QStringLiteral("%%");
        else
            out += c;
    }
    if (!needsQuotes)
        return out;
    // Inside quotes these four characters need a backslash of their own, apart from the one
    // escapeStringValue adds later.
    QString quoted = QStringLiteral("\"");
    for (QChar c : out) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

QString escapeStringValue(const QString& text)
{
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> unescapeStringValue(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        // A backslash at the end, or before an unknown letter, makes the whole value malformed
        // instead of being guessed at.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case '\\': out += u'\\'; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case 's': out += u' '; break;
        default: return std::nullopt;
        }
    }
    return out;
}

}  // namespace

QString encodeExecValue(const QStringList& argv)
{
    QStringList parts;
    for (const QString& arg : argv)
        parts << quoteArgument(arg);
    // The argument a$b is quoted as "a\$b", and escaping then doubles the backslash to "a\\$b".
    return escapeStringValue(parts.join(u' '));
}

QString encodeStringValue(const QString& text)
{
    QString out = escapeStringValue(text);
    // desktopEntryValue trims values, so a bare space at either end would be lost. A text of one
    // space is replaced once only, as the result then ends in "s".
    if (out.startsWith(u' '))
        out.replace(0, 1, QStringLiteral("\\s"));
    if (out.endsWith(u' '))
        out.replace(out.size() - 1, 1, QStringLiteral("\\s"));
    return out;
}

std::optional<QStringList> parseExecValue(const QString& value)
{
    const auto unescaped = unescapeStringValue(value);
    if (!unescaped)
        return std::nullopt;
    const QString& text = *unescaped;
    QStringList argv;
    QString current;
    // Kept apart from `current` so that "" still counts as an argument although it adds no
    // characters.
    bool inArg = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ') {
            if (inArg)
                argv << current;
            current.clear();
            inArg = false;
            continue;
        }
        inArg = true;
        if (c == u'"') {
            // A quoted run extends the current argument rather than ending it: a"b c"d reads as
            // the single argument ab cd. A backslash in quotes takes the next character literally.
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;  // unterminated quote
                if (text[i] == u'"')
                    break;
                if (text[i] == u'\\') {
                    if (++i >= text.size())
                        return std::nullopt;
                }
                current += text[i];
            }
            continue;
        }
        current += c;
    }
    if (inArg)
        argv << current;
    // Field codes are resolved after splitting, in quoted and unquoted arguments alike: "100%%"
    // becomes "100%". A lone "%" at the end is dropped.
    for (QString& arg : argv) {
        QString plain;
        for (int i = 0; i < arg.size(); ++i) {
            if (arg[i] == u'%') {
                if (i + 1 < arg.size() && arg[i + 1] == u'%') {
                    plain += u'%';
                    ++i;
                }
                // A field code (%u, %f, ...) expands to nothing for us.
                else
                    ++i;
                continue;
            }
            plain += arg[i];
        }
        arg = plain;
    }
    return argv;
}

std::optional<QString> desktopEntryValue(const QString& fileText, const QString& key)
{
    bool inGroup = false;
    const QStringList lines = fileText.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        // Any other group header switches matching off, so a Name or Exec under a desktop action
        // is not taken for the main one.
        if (line.startsWith(u'[')) {
            inGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inGroup || line.startsWith(u'#'))
            continue;
        // Only the first "=" separates key from value; later ones, as in "Exec=env A=1 app",
        // belong to the value.
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // The first match wins, and "Key=" gives an empty string, which callers can tell from an
        // absent key.
        if (line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

}  // namespace tacta
