#include "IniText.h"

#include <QSet>

namespace {

bool IsHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

QByteArray Hex(char16_t c)
{
    return "\\x" + QByteArray::number(c, 16);
}

// One logical line: a backslash before the line break carries it onto the next.
struct Line {
    qsizetype begin, end; // the whole text, line breaks included
    QByteArray text;      // without its final line break
};

QList<Line> Lines(const QByteArray& file)
{
    QList<Line> lines;
    qsizetype i = 0;
    while (i < file.size()) {
        const qsizetype begin = i;
        while (i < file.size() && file[i] != '\n' && file[i] != '\r') {
            if (file[i] == '\\' && i + 1 < file.size()) {
                ++i;
                if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')
                    ++i;
            }
            ++i;
        }
        const qsizetype textEnd = i;
        if (i < file.size() && file[i] == '\r')
            ++i;
        if (i < file.size() && file[i] == '\n')
            ++i;
        lines.append({begin, i, file.mid(begin, textEnd - begin)});
    }
    return lines;
}

// The section a header line opens ("" for the top level), or false for no header.
bool Header(const QByteArray& text, QByteArray* section)
{
    const QByteArray t = text.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']'))
        return false;
    *section = t.mid(1, t.size() - 2).trimmed();
    if (section->compare("General", Qt::CaseInsensitive) == 0)
        section->clear();
    return true;
}

// The key and value of an entry line; false for comments, blanks and junk.
bool Entry(const QByteArray& text, QByteArray* key, QByteArray* value)
{
    const QByteArray t = text.trimmed();
    const qsizetype eq = t.indexOf('=');
    if (t.startsWith(';') || eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QByteArray IniKey(const QString& key)
{
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/')
            out += '\\';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '-' || c == '.')
            out += char(c);
        else if (c <= 0xFF)
            out += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        else
            out += "%U" + QByteArray::number(c, 16).rightJustified(4, '0').toUpper();
    }
    return out;
}

QByteArray IniValue(const QString& value)
{
    // A leading '@' would be read as a type tag.
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray out;
    QString plain; // a run of characters written as UTF-8
    bool quote = false, escapeHexDigit = false;
    const auto flush = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            quote = true;
        // After a \x escape a hex digit would be read as part of it.
        if (escapeHexDigit && IsHexDigit(c)) {
            out += Hex(c);
            continue;
        }
        escapeHexDigit = false;
        static const char named[][2] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'},
                                        {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}, {'"', '"'}, {'\\', '\\'}};
        const auto* n = std::find_if(std::begin(named), std::end(named), [c](const char* p) { return p[0] == c; });
        if (n != std::end(named) || c < 0x20) {
            flush();
            if (n != std::end(named)) {
                out += '\\';
                out += (*n)[1];
            } else {
                out += Hex(c);
                escapeHexDigit = true;
            }
        } else {
            plain += qc;
        }
    }
    flush();
    if (quote || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

QHash<QByteArray, QByteArray> IniEntries(const QByteArray& file)
{
    QHash<QByteArray, QByteArray> entries;
    QByteArray section, key, value;
    for (const Line& line : Lines(file))
        if (!Header(line.text, &section) && section.isEmpty() && Entry(line.text, &key, &value))
            entries.insert(key, value);
    return entries;
}

QByteArray MergeIniEntries(const QByteArray& file, const QList<QPair<QString, QString>>& entries)
{
    QHash<QByteArray, QByteArray> wanted; // key as spelled -> whole new line
    QList<QByteArray> order;
    for (const auto& [k, v] : entries) {
        const QByteArray key = IniKey(k);
        if (!wanted.contains(key))
            order << key;
        wanted[key] = key + '=' + IniValue(v);
    }
    const QList<Line> lines = Lines(file);
    const QByteArray eol = file.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QSet<QByteArray> placed;
    QByteArray out, section, key, value;
    qsizetype topLevelEnd = -1; // where the top level's last line ended in `out`
    for (const Line& line : lines) {
        const bool header = Header(line.text, &section);
        if (!header && section.isEmpty() && Entry(line.text, &key, &value) && wanted.contains(key)) {
            out += wanted.value(key) + file.mid(line.begin + line.text.size(), line.end - line.begin - line.text.size());
            placed.insert(key);
        } else {
            out += file.mid(line.begin, line.end - line.begin);
        }
        if (section.isEmpty() && !line.text.trimmed().isEmpty())
            topLevelEnd = out.size();
    }
    QByteArray added;
    for (const QByteArray& k : order)
        if (!placed.contains(k))
            added += wanted.value(k) + eol;
    if (added.isEmpty())
        return out;
    if (topLevelEnd >= 0) {
        // The top level's last line may lack its line break at the end of the file.
        if (!out.left(topLevelEnd).endsWith('\n'))
            added.prepend(eol);
        out.insert(topLevelEnd, added);
        return out;
    }
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += eol;
    return out + "[General]" + eol + added;
}

QByteArray ReplaceIniGroup(const QByteArray& file, const QString& group,
                           const QList<QPair<QString, QString>>& entries)
{
    const qsizetype slash = group.indexOf(QLatin1Char('/'));
    const QByteArray wantedSection = IniKey(group.left(slash));
    const QByteArray prefix = IniKey(group.mid(slash + 1)) + '\\';
    const QByteArray eol = file.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray added;
    for (const auto& [k, v] : entries)
        added += prefix + IniKey(k) + '=' + IniValue(v) + eol;
    QByteArray out, section, key, value;
    bool inside = false;
    qsizetype sectionEnd = -1; // where the section's last line ended in `out`
    for (const Line& line : Lines(file)) {
        if (Header(line.text, &section))
            inside = section == wantedSection;
        else if (inside && Entry(line.text, &key, &value) && key.startsWith(prefix))
            continue;
        out += file.mid(line.begin, line.end - line.begin);
        if (inside && !line.text.trimmed().isEmpty())
            sectionEnd = out.size();
    }
    if (added.isEmpty())
        return out;
    if (sectionEnd >= 0) {
        if (!out.left(sectionEnd).endsWith('\n'))
            added.prepend(eol);
        out.insert(sectionEnd, added);
        return out;
    }
    if (!out.isEmpty())
        out += out.endsWith('\n') ? eol : eol + eol;
    return out + '[' + wantedSection + ']' + eol + added;
}
