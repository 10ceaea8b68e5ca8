#include "TFormStorage.h"

#include "IniText.h"
#include "StoreFile.h"
#include "TrimBlanks.h"
#include "Utf8Text.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QScreen>
#include <QWidget>

namespace {

// Strictly a whole number in int range; no blanks inside, no other characters.
bool ReadInt(const QString& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok;
}

bool ReadBool(const QString& text, bool* value)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        *value = true;
    else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        *value = false;
    else
        return false;
    return true;
}

// The pixel density the position was measured in.
int Density(const QWidget* form)
{
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 0;
}

} // namespace

QString TStoredSetting::Key() const
{
    static const char* const designer[] = {"Text", "ItemIndex", "Checked", "Value"};
    if (entry)
        return QString::fromLatin1(entry);
    return QString::fromLatin1(control) + QLatin1Char('.') + QString::fromLatin1(designer[type - Text]);
}

const char* TStoredSetting::QtProperty() const
{
    static const char* const qt[] = {"text", "currentIndex", "checked", "value"};
    return IsProperty() ? qt[type - Text] : "";
}

QHash<QString, QWidget*> TFormStorage::ControlsByName(const QWidget* form)
{
    QHash<QString, QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !controls.contains(w->objectName()))
            controls.insert(w->objectName(), w);
    return controls;
}

TFormStorage::TFormStorage(QWidget* form, const std::vector<TStoredSetting>& rows)
    : form_(form), rows_(rows)
{
    for (const TStoredSetting& row : rows_)
        if (row.type == TStoredSetting::NamedText)
            declared_ << row.Key();
}

TFormStorage::~TFormStorage() = default;

QString TFormStorage::StoreFile()
{
    return UserStoreFile();
}

std::unique_ptr<QSettings> TFormStorage::OpenStore()
{
    if (const QString file = StoreFile(); !file.isEmpty()) {
        // A FIFO would block QSettings' read and a huge file freeze it. A name
        // below the file can neither be read nor created: the store reads as
        // empty and refuses writes.
        if (!MayOpenStoreFile(file))
            return std::make_unique<QSettings>(file + QStringLiteral("/unusable"), QSettings::IniFormat);
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Brenmoor"),
                                       QStringLiteral("Corvane"));
}

bool TFormStorage::ApplyStoredText(QWidget* control, const TStoredSetting& row, const QString& text)
{
    if (!control || !row.IsProperty())
        return false;
    const QMetaObject* meta = control->metaObject();
    const int index = meta->indexOfProperty(row.QtProperty());
    if (index < 0)
        return false;
    const QMetaProperty p = meta->property(index);
    switch (p.metaType().id()) {
    case QMetaType::QString:
        return p.write(control, text);
    case QMetaType::Bool: {
        bool on = false;
        return ReadBool(text, &on) && p.write(control, on);
    }
    case QMetaType::Int: {
        int n = 0;
        if (!ReadInt(text, &n))
            return false;
        // A list index must name one of the list's items.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && row.type == TStoredSetting::ItemIndex)
            if (n < 0 || n >= combo->count())
                return false;
        return p.write(control, n);
    }
    default:
        return false;
    }
}

QString TFormStorage::EntryText(const QVariant& stored)
{
    return stored.metaType().id() == QMetaType::QStringList ? stored.toStringList().join(QStringLiteral(", "))
                                                           : stored.toString();
}

QString TFormStorage::ReadStoredText(const QWidget* control, const TStoredSetting& row)
{
    return control->property(row.QtProperty()).toString();
}

void TFormStorage::RestorePosition(QSettings& store)
{
    // Left, top and density by the rows' types; one missing or unusable: none applies.
    int place[TStoredSetting::PixelsPerInch + 1] = {};
    for (const TStoredSetting& row : rows_)
        if (row.IsPosition() && !ReadInt(EntryText(store.value(row.Key())), &place[row.type]))
            return;
    if (place[TStoredSetting::PixelsPerInch] != Density(form_))
        return;
    const QRect frame(QPoint(place[TStoredSetting::Left], place[TStoredSetting::Top]),
                      form_->frameGeometry().size());
    // Only where it lies on a screen that exists now: a monitor may have gone.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame)) {
            form_->move(frame.topLeft());
            return;
        }
}

void TFormStorage::RestoreFormPlacement(QStringList* problems)
{
    QStringList found;
    const QString file = StoreFile();
    bool readable = true;
    QHash<QByteArray, QByteArray> raw; // Qt's reader decodes bad bytes into U+FFFD
    if (!file.isEmpty()) {
        const StoreRead r = ReadStoreFile(file);
        readable = r.kind == StoreRead::Absent || r.kind == StoreRead::Read;
        raw = IniEntries(r.bytes);
        QString why;
        if (r.kind == StoreRead::NotRegular) {
            found << QStringLiteral("The settings file %1 is not a regular file; the settings were not read "
                                    "and will not be saved.").arg(file);
        } else if (r.kind == StoreRead::Unreadable) {
            found << QStringLiteral("The settings file %1 could not be read (%2); the settings were not read "
                                    "and will not be saved.").arg(file, r.reason);
        } else if (r.kind == StoreRead::TooLarge) {
            const QString aside = KeepAside(file, &why);
            found << (aside.isEmpty()
                          ? QStringLiteral("The settings file %1 is larger than 1 MB and was not read; it could "
                                           "not be kept aside (%2), so the settings will not be saved.").arg(file, why)
                          : QStringLiteral("The settings file %1 is larger than 1 MB and was not read; it is kept "
                                           "as %2.").arg(file, aside));
            readable = false;
        }
        // Kept aside, a fresh store may take its place; else it stays untouched.
        unusableReported_ = !readable && !(r.kind == StoreRead::TooLarge && why.isEmpty());
    }
    if (readable)
        RestoreFrom(*OpenStore(), raw, &found);
    for (const auto& [key, text] : Entries())
        restored_.insert(key, text);
    if (problems)
        *problems << found;
}

void TFormStorage::RestoreFrom(QSettings& store, const QHash<QByteArray, QByteArray>& raw, QStringList* problems)
{
    // A value whose bytes are not UTF-8 would come back mangled: left in the store.
    // Qt's reader also makes U+FFFD of bytes that an escape leaves unpaired.
    // Where the two readings of the file's lines part, the decoded text decides.
    const auto notUtf8 = [&](const QString& key, const QVariant& stored) {
        const auto it = raw.constFind(IniKey(key));
        const bool replaced = EntryText(stored).contains(QChar::ReplacementCharacter);
        if (it == raw.cend() ? !replaced
                             : IsValidUtf8(*it) && (!replaced || it->contains("\xEF\xBF\xBD")))
            return false;
        const QByteArray bytes = it == raw.cend() ? EntryText(stored).toUtf8() : *it;
        *problems << QStringLiteral("The stored value of %1 was not restored. %2").arg(key, NotUtf8Message(bytes));
        return true;
    };
    RestorePosition(store);
    const QHash<QString, QWidget*> controls = ControlsByName(form_);
    for (const TStoredSetting& row : rows_) {
        if (!row.IsProperty())
            continue;
        const QString key = row.Key();
        const QVariant stored = store.value(key);
        if (!stored.isValid() || notUtf8(key, stored))
            continue;
        QWidget* control = controls.value(QString::fromLatin1(row.control));
        const QString text = TrimBlanks(EntryText(stored));
        // A line edit would cut a text silently at its maximum length.
        const QVariant room =
            control && row.type == TStoredSetting::Text ? control->property("maxLength") : QVariant();
        if (room.isValid() && text.size() > room.toInt()) {
            *problems << QStringLiteral("The stored value of %1 is %2 characters long, more than the %3 its field "
                                        "takes; it was not restored.").arg(key).arg(text.size()).arg(room.toInt());
            continue;
        }
        ApplyStoredText(control, row, text);
    }
    for (const QString& name : declared_) {
        const QVariant stored = store.value(name);
        if (stored.isValid() && !notUtf8(name, stored))
            values_[name] = EntryText(stored);
    }
}

QVariant TFormStorage::GetStoredValue(const QString& name) const
{
    return values_.value(name);
}

void TFormStorage::SetStoredValue(const QString& name, const QVariant& value)
{
    if (!declared_.contains(name))
        declared_ << name;
    values_[name] = value;
}

void TFormStorage::SetBaseline(const QString& name, const QString& text)
{
    restored_.insert(name, text);
}

QList<QPair<QString, QString>> TFormStorage::Entries() const
{
    const QPoint position = form_->frameGeometry().topLeft();
    const int place[] = {position.x(), position.y(), Density(form_)};
    QList<QPair<QString, QString>> entries;
    const QHash<QString, QWidget*> controls = ControlsByName(form_);
    for (const TStoredSetting& row : rows_) {
        if (row.IsPosition())
            entries.append({row.Key(), QString::number(place[row.type])});
        else if (const QWidget* control = row.IsProperty() ? controls.value(QString::fromLatin1(row.control)) : nullptr)
            entries.append({row.Key(), ReadStoredText(control, row)});
    }
    for (const QString& name : declared_)
        if (values_.contains(name))
            entries.append({name, values_.value(name).toString()});
    return entries;
}

bool TFormStorage::Changed(const QString& key, const QString& text) const
{
    const auto it = restored_.constFind(key);
    return it == restored_.cend() || *it != text;
}

bool TFormStorage::SaveFormPlacement(QString* error)
{
    const QString file = StoreFile();
    return file.isEmpty() ? SaveToRegistry(Entries(), error) : SaveToFile(file, Entries(), error);
}

bool TFormStorage::SaveToRegistry(const QList<QPair<QString, QString>>& entries, QString* error)
{
    const auto store = OpenStore();
    for (const auto& [key, text] : entries)
        if (Changed(key, text) || !store->contains(key))
            store->setValue(key, text);
    store->sync();
    if (store->status() != QSettings::AccessError)
        return true;
    if (error)
        *error = QStringLiteral("The settings could not be saved to %1: %2")
                     .arg(store->fileName(), QStringLiteral("the registry refused the change"));
    return false;
}

bool TFormStorage::SaveToFile(const QString& file, const QList<QPair<QString, QString>>& entries,
                              QString* error)
{
    // Merged onto the store as it is now: another window may have saved since.
    const auto merge = [&](const QByteArray& now) {
        const QHash<QByteArray, QByteArray> present = IniEntries(now);
        QList<QPair<QString, QString>> changes;
        for (const auto& [key, text] : entries)
            if (Changed(key, text) || !present.contains(IniKey(key)))
                changes.append({key, text});
        return changes.isEmpty() ? now : MergeIniEntries(now, changes);
    };
    QString why;
    StoreRead::Kind found = StoreRead::Absent;
    if (UpdateStoreFile(file, merge, &why, &found))
        return true;
    if (error)
        *error = found != StoreRead::Read && found != StoreRead::Absent && unusableReported_
                     ? QString() // said at the restore
                     : QStringLiteral("The settings could not be saved to %1: %2").arg(file, why);
    return false;
}
