#include "Presets.h"

#include "EncoderPage.h"
#include "IniText.h"
#include "PageRegistry.h"
#include "StoreFile.h"
#include "StoredSettings.h"
#include "StrToolz.h"
#include "TFormStorage.h"
#include "TrimBlanks.h"
#include "uMain.h"

#include <QPlainTextEdit>

#include <algorithm>

namespace {

using PageGroup = EncoderPageRow;

const PageGroup* PageOf(const QString& keyword) { return EncoderPageRowOf(keyword); }

QWidget* SheetOf(const TfrmMain& w, const PageGroup& page)
{
    return w.EncoderPageOf(QString::fromLatin1(page.keyword))->Sheet();
}

// A name as one key of the store: '/' and '\' would open groups and the registry
// ignores letter case, so every byte but lower-case letters, digits and "-._~" is
// written as %XX with upper-case hex. Distinct names stay distinct keys, whatever
// the letter case.
QString KeyOf(const QString& name)
{
    return QString::fromLatin1(name.toUtf8().toPercentEncoding({}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

// The name a key was made from; empty for a key KeyOf never makes.
QString NameOf(const QString& key)
{
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(key.toLatin1()));
    if (name.isEmpty() || TrimBlanks(name) != name || KeyOf(name) != key)
        return {};
    return name;
}

QString GroupOf(const PageGroup& page, const QString& name)
{
    return QString::fromLatin1(page.presetGroup) + QLatin1Char('/') + KeyOf(name);
}

// The rows a preset of the page holds, with the controls they belong to.
using PresetRows = std::vector<std::pair<const TStoredSetting*, QWidget*>>;

PresetRows RowsOf(const QWidget* page)
{
    PresetRows rows;
    const QHash<QString, QWidget*> onPage = TFormStorage::ControlsByName(page);
    for (const TStoredSetting& s : StoredSettings())
        if (QWidget* control = s.inPreset ? onPage.value(QString::fromLatin1(s.control)) : nullptr)
            rows.emplace_back(&s, control);
    return rows;
}

// A row's value as a preset keeps it; a memo's text flattened to one line.
QString PresetText(const TStoredSetting& row, const QWidget* control)
{
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return FlattenParams(memo->toPlainText());
    return TFormStorage::ReadStoredText(control, row);
}

// Replaces the group's entries (none: removes the group). A settings file gets the
// whole new text written at once on top of what it holds now, so a short write
// keeps the old store.
bool WriteGroup(const QString& group, const QList<QPair<QString, QString>>& entries, QString* error)
{
    QString file = TFormStorage::StoreFile();
    QString why;
    if (file.isEmpty()) {
        const auto store = TFormStorage::OpenStore();
        store->remove(group);
        for (const auto& [key, text] : entries)
            store->setValue(group + QLatin1Char('/') + key, text);
        store->sync();
        if (store->status() == QSettings::NoError)
            return true;
        file = store->fileName();
        why = QStringLiteral("the registry refused the change");
    } else if (UpdateStoreFile(file, [&](const QByteArray& now) { return ReplaceIniGroup(now, group, entries); },
                               &why)) {
        return true;
    }
    if (error)
        *error = QStringLiteral("The presets could not be saved to %1: %2").arg(file, why);
    return false;
}

} // namespace

QStringList PresetNames(const QString& pageKeyword)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page)
        return {};
    const auto store = TFormStorage::OpenStore();
    store->beginGroup(QString::fromLatin1(page->presetGroup));
    QStringList names;
    for (const QString& key : store->childGroups()) {
        const QString name = NameOf(key);
        if (!name.isEmpty())
            names << name;
    }
    // Letter case decides only between names that differ in nothing else.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool ApplyPreset(TfrmMain& w, const QString& pageKeyword, const QString& name)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page || !PresetNames(pageKeyword).contains(name))
        return false;
    const PresetRows rows = RowsOf(SheetOf(w, *page));
    for (const auto& [row, control] : rows)
        TFormStorage::ApplyStoredText(control, *row, row->defaultText);
    const auto store = TFormStorage::OpenStore();
    store->beginGroup(GroupOf(*page, name));
    for (const auto& [row, control] : rows) {
        const QVariant stored = store->value(row->Key());
        if (!stored.isValid())
            continue;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setPlainText(TFormStorage::EntryText(stored));
        else
            TFormStorage::ApplyStoredText(control, *row, TrimBlanks(TFormStorage::EntryText(stored)));
    }
    return true;
}

bool SavePreset(const TfrmMain& w, const QString& pageKeyword, const QString& name, QString* error)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page)
        return false;
    // The key is escaped for the store; the name is kept here as the user wrote it.
    QList<QPair<QString, QString>> entries{{QStringLiteral("Name"), name}};
    for (const auto& [row, control] : RowsOf(SheetOf(w, *page)))
        entries.append({row->Key(), PresetText(*row, control)});
    return WriteGroup(GroupOf(*page, name), entries, error);
}

bool DeletePreset(const QString& pageKeyword, const QString& name, QString* error)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page)
        return false;
    return WriteGroup(GroupOf(*page, name), {}, error);
}

QStringList PresetState(const TfrmMain& w, const QString& pageKeyword)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page)
        return {};
    QStringList state;
    for (const auto& [row, control] : RowsOf(SheetOf(w, *page)))
        state << PresetText(*row, control);
    return state;
}

QList<QWidget*> PresetControls(const TfrmMain& w, const QString& pageKeyword)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page)
        return {};
    QList<QWidget*> controls;
    for (const auto& [row, control] : RowsOf(SheetOf(w, *page)))
        controls << control;
    return controls;
}
