#include "Presets.h"

#include "EncoderPage.h"
#include "IniText.h"
#include "PageRegistry.h"
#include "StoreFile.h"
#include "StoredSettings.h"
#include "StrToolz.h"
#include "TBrowseEdit.h"
#include "TFormStorage.h"
#include "TrimBlanks.h"
#include "uMain.h"

#include <QPlainTextEdit>

#include <algorithm>

namespace {

// Kept on each preset control: the value it has on a freshly built form.
const char* const kFormDefault = "presetFormDefault";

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

// What a preset of the page holds, taken from the settings' own tables.
struct PresetProperty {
    StoredProperty row;
    QWidget* control;
};

struct PresetRows {
    std::vector<PresetProperty> properties;
    std::vector<const StoredText*> texts;
};

PresetRows RowsOf(const TfrmMain& w, const QWidget* page)
{
    PresetRows rows;
    const QHash<QString, QWidget*> onPage = TFormStorage::ControlsByName(page);
    for (const StoredProperty& p : StoredProperties()) {
        QWidget* control = onPage.value(QString::fromLatin1(p.control));
        if (control && !qobject_cast<const TBrowseEdit*>(control))
            rows.properties.push_back({p, control});
    }
    for (const StoredText& t : StoredTexts())
        if (page->isAncestorOf(t.memo(w)))
            rows.texts.push_back(&t);
    return rows;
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
    const PresetRows rows = RowsOf(w, SheetOf(w, *page));
    for (const auto& [p, control] : rows.properties)
        TFormStorage::ApplyStoredText(control, p.property, control->property(kFormDefault).toString());
    const auto store = TFormStorage::OpenStore();
    store->beginGroup(GroupOf(*page, name));
    for (const auto& [p, control] : rows.properties) {
        const QVariant stored = store->value(TFormStorage::EntryName(p));
        if (stored.isValid())
            TFormStorage::ApplyStoredText(control, p.property, TrimBlanks(TFormStorage::EntryText(stored)));
    }
    for (const StoredText* t : rows.texts) {
        const QVariant stored = store->value(QString::fromLatin1(t->name));
        if (stored.isValid())
            t->memo(w)->setPlainText(TFormStorage::EntryText(stored));
    }
    return true;
}

bool SavePreset(const TfrmMain& w, const QString& pageKeyword, const QString& name, QString* error)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page)
        return false;
    const PresetRows rows = RowsOf(w, SheetOf(w, *page));
    // The key is escaped for the store; the name is kept here as the user wrote it.
    QList<QPair<QString, QString>> entries{{QStringLiteral("Name"), name}};
    for (const auto& [p, control] : rows.properties)
        entries.append({TFormStorage::EntryName(p), TFormStorage::ReadStoredText(control, p.property)});
    for (const StoredText* t : rows.texts)
        entries.append({QString::fromLatin1(t->name), FlattenParams(t->memo(w)->toPlainText())});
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
    const PresetRows rows = RowsOf(w, SheetOf(w, *page));
    QStringList state;
    for (const auto& [p, control] : rows.properties)
        state << TFormStorage::ReadStoredText(control, p.property);
    for (const StoredText* t : rows.texts)
        state << FlattenParams(t->memo(w)->toPlainText());
    return state;
}

QList<QWidget*> PresetControls(const TfrmMain& w, const QString& pageKeyword)
{
    const PageGroup* page = PageOf(pageKeyword);
    if (!page)
        return {};
    const PresetRows rows = RowsOf(w, SheetOf(w, *page));
    QList<QWidget*> controls;
    for (const auto& [p, control] : rows.properties)
        controls << control;
    for (const StoredText* t : rows.texts)
        controls << t->memo(w);
    return controls;
}

void RememberPresetDefaults(TfrmMain& w)
{
    for (const PageGroup& page : EncoderPageRows())
        for (const auto& [p, control] : RowsOf(w, SheetOf(w, page)).properties)
            control->setProperty(kFormDefault, TFormStorage::ReadStoredText(control, p.property));
}
