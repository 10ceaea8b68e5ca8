#pragma once
#include "StoredSetting.h"

#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QWidget;

// Keeps a form's settings, one row each (its position, control properties and
// named values), in the per-user store (organization "Brenmoor", application
// "Corvane": the registry key HKEY_CURRENT_USER\Software\Brenmoor\Corvane on
// Windows, Brenmoor/Corvane.conf in the XDG config folder elsewhere). It touches
// the store only when asked. A save writes only what this form changed since its
// restore (or what the store lacks), on top of the store as it is then, so two
// windows do not undo each other.
class TFormStorage {
public:
    TFormStorage(QWidget* form, const std::vector<TStoredSetting>& rows);
    ~TFormStorage();

    // Position (when saved at this pixel density and still on a screen), then the
    // properties in row order through each control's ordinary setter, then the
    // named values. What the store lacks, or cannot be used, leaves the control as it is.
    // What the user should hear of (a store that is no regular file or too large, a
    // value that is not UTF-8 or too long for its field) is added to `problems`.
    void RestoreFormPlacement(QStringList* problems = nullptr);
    // The value last restored or set under the name; a null QVariant when none.
    QVariant GetStoredValue(const QString& name) const;
    void SetStoredValue(const QString& name, const QVariant& value);
    // The text a named value counts as unchanged from at the save: what the window
    // made of the restored value (or of its absence).
    void SetBaseline(const QString& name, const QString& text);
    // Writes the position, every property and every named value that changed since
    // the restore or that the store lacks. False with a message naming the file and
    // the reason when the store could not be written; the previous store is then
    // left whole. The message is empty when the restore already reported why.
    bool SaveFormPlacement(QString* error);

    // Applies one stored text to one control property as a restore would; false when
    // the text is unusable for it (the control keeps its value then).
    static bool ApplyStoredText(QWidget* control, const TStoredSetting& row, const QString& text);
    // One control property as a save writes it.
    static QString ReadStoredText(const QWidget* control, const TStoredSetting& row);
    // A value read from the store as text (an INI value with unquoted commas reads
    // back as a list).
    static QString EntryText(const QVariant& stored);

    // The per-user store's file; empty where the store is the registry.
    static QString StoreFile();
    // The per-user store, for entries kept beside the form's own.
    static std::unique_ptr<QSettings> OpenStore();
    // The controls under `form` by name, from one walk over it (the first of a name
    // wins): a look-up per stored property walked the whole form each time.
    static QHash<QString, QWidget*> ControlsByName(const QWidget* form);

private:
    void RestorePosition(QSettings& store);
    void RestoreFrom(QSettings& store, const QHash<QByteArray, QByteArray>& raw, QStringList* problems);
    // Every entry a save writes, in order: position, properties, named values.
    QList<QPair<QString, QString>> Entries() const;
    bool SaveToRegistry(const QList<QPair<QString, QString>>& entries, QString* error);
    bool SaveToFile(const QString& file, const QList<QPair<QString, QString>>& entries, QString* error);
    bool Changed(const QString& key, const QString& text) const;

    QWidget* form_;
    std::vector<TStoredSetting> rows_;
    QStringList declared_; // the named values: the rows', then any set since
    QVariantMap values_;
    QHash<QString, QString> restored_; // each entry's text right after the restore
    bool unusableReported_ = false;    // the restore said why the file cannot be used
};
