// The table of stored settings against the real window: each row's control
// exists, a first run shows each row's default, every row comes back after a
// restart, the store holds the rows' entries in the rows' order, and the rows a
// preset keeps are the page options, never a path field.
#include "uMain.h"

#include "StoredSettings.h"
#include "TBrowseEdit.h"
#include "TFormStorage.h"
#include "TSpinEdit.h"

#include "TestStore.h"

#include <QtTest>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QWidget* ControlOf(const TfrmMain& w, const TStoredSetting& row)
{
    return w.findChild<QWidget*>(QString::fromLatin1(row.control));
}

// A row's value as the window shows it, in the store's text form.
QString Shown(const TfrmMain& w, const TStoredSetting& row)
{
    const QWidget* c = ControlOf(w, row);
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(c))
        return memo->toPlainText();
    return TFormStorage::ReadStoredText(c, row);
}

// Sets a row's control, as the user would, to a value that is not its default.
void Change(TfrmMain& w, const TStoredSetting& row)
{
    QWidget* c = ControlOf(w, row);
    const QString name = QString::fromLatin1(row.control);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(c))
        memo->setPlainText(QStringLiteral("--kept ") + row.Key());
    else if (row.type == TStoredSetting::Checked) // a radio row is set by its partner's
        c->setProperty("checked", row.defaultText != QLatin1String("true"));
    else if (auto* combo = qobject_cast<QComboBox*>(c))
        combo->setCurrentIndex((row.defaultText.toInt() + 1) % combo->count());
    else if (auto* spin = qobject_cast<TSpinEdit*>(c))
        spin->setValue(spin->minimum() + 7);
    else if (name.startsWith(QLatin1String("edTime")))
        c->setProperty("text", QStringLiteral("01:02:03"));
    else
        c->setProperty("text", QStringLiteral("/kept/") + name);
}

// The entry names of an INI file, in the file's order.
QStringList KeysInOrder(const QByteArray& ini)
{
    QStringList keys;
    for (const QByteArray& line : ini.split('\n'))
        if (const int eq = line.indexOf('='); eq > 0 && !line.startsWith('['))
            keys << QString::fromUtf8(line.left(eq).trimmed());
    return keys;
}

} // namespace

class TestSettingsSchema : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings
    QTemporaryDir emptyPath_;
    QByteArray oldPath_;

private slots:
    // No tool is found: a tool field shows its row's empty default.
    void initTestCase()
    {
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyPath_.path()));
    }
    void cleanupTestCase() { qputenv("PATH", oldPath_); }
    void init() { store_.clear(); }

    void everyRowNamesOneEntryAndAControl()
    {
        TfrmMain w;
        QStringList keys;
        for (const TStoredSetting& row : StoredSettings()) {
            keys << row.Key();
            QVERIFY2(row.IsPosition() || ControlOf(w, row), qPrintable(row.Key()));
            if (row.resetButton)
                QVERIFY2(w.findChild<QPushButton*>(QString::fromLatin1(row.resetButton)), row.resetButton);
        }
        keys.removeDuplicates();
        QCOMPARE(keys.size(), int(StoredSettings().size()));
        QCOMPARE(keys.size(), 3 + 58 + 4); // 7 rows for the stream check boxes
    }

    void firstRunShowsEveryRowsDefault()
    {
        TfrmMain w;
        for (const TStoredSetting& row : StoredSettings())
            if (!row.IsPosition())
                QVERIFY2(Shown(w, row) == row.defaultText,
                         qPrintable(row.Key() + ": " + Shown(w, row) + " != " + row.defaultText));
    }

    void everyRowComesBackAndTheStoreKeepsTheRowsOrder()
    {
        QMap<QString, QString> set;
        {
            TfrmMain w;
            for (const TStoredSetting& row : StoredSettings())
                if (!row.IsPosition())
                    Change(w, row);
            for (const TStoredSetting& row : StoredSettings())
                if (!row.IsPosition()) {
                    set[row.Key()] = Shown(w, row);
                    QVERIFY2(set[row.Key()] != row.defaultText, qPrintable(row.Key())); // each row exercised
                }
        }
        QStringList rows;
        for (const TStoredSetting& row : StoredSettings())
            rows << row.Key();
        QCOMPARE(KeysInOrder(store_.bytes()), rows);

        TfrmMain again;
        for (const TStoredSetting& row : StoredSettings())
            if (!row.IsPosition())
                QVERIFY2(Shown(again, row) == set[row.Key()],
                         qPrintable(row.Key() + ": " + Shown(again, row) + " != " + set[row.Key()]));
    }

    void presetRowsAreThePageOptionsAndNoPathField()
    {
        TfrmMain w;
        for (const TStoredSetting& row : StoredSettings())
            if (!row.IsPosition())
                QVERIFY2(row.inPreset != bool(qobject_cast<const TBrowseEdit*>(ControlOf(w, row))),
                         qPrintable(row.Key()));
    }
};

QTEST_MAIN(TestSettingsSchema)
#include "tst_settingsschema.moc"
