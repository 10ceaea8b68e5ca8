#pragma once
// The encoder pages' preset controls, and a page's options set and read the way the
// store keeps them, for the preset tests.
#include "uMain.h"
#include "PageRegistry.h"

#include "Presets.h"
#include "StoredSettings.h"
#include "TBrowseEdit.h"
#include "TFilenameEdit.h"
#include "TFormStorage.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"

#include "ComboItems.h"
#include "TestMessages.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// The encoder pages' keywords in page order, and the page a keyword names.
inline QStringList PresetPageKeywords()
{
    QStringList keywords;
    for (const EncoderPageRow& row : EncoderPageRows())
        keywords << QString::fromLatin1(row.keyword);
    return keywords;
}

inline QWidget* PresetPage(const TfrmMain& w, const QString& keyword)
{
    return w.EncoderPageOf(keyword)->Sheet();
}

struct PageControls {
    QComboBox* list;
    QPushButton* save;
    QPushButton* remove;
    QPushButton* encode;
};

inline PageControls ControlsOf(const TfrmMain& w, const QString& keyword)
{
    if (keyword == QLatin1String("264"))
        return {w.Page264()->cmbPreset, w.Page264()->btnSavePreset, w.Page264()->btnDeletePreset, w.Page264()->btnEncode264};
    if (keyword == QLatin1String("265"))
        return {w.Page265()->cmbPreset, w.Page265()->btnSavePreset, w.Page265()->btnDeletePreset, w.Page265()->btnEncode265};
    if (keyword == QLatin1String("dv"))
        return {w.PageDV()->cmbPreset, w.PageDV()->btnSavePreset, w.PageDV()->btnDeletePreset, w.PageDV()->btnEncodeDV};
    return {w.PageAudio()->cmbPreset, w.PageAudio()->btnSavePreset, w.PageAudio()->btnDeletePreset, w.PageAudio()->btnAudioEncode};
}

// Chooses the preset as the user does; "-" first, so choosing the shown one again applies it.
inline void Choose(QComboBox* list, const QString& name)
{
    list->setCurrentIndex(0);
    const int i = list->findText(name);
    QVERIFY2(i > 0, qPrintable(name));
    list->setCurrentIndex(i);
}

inline void SaveAs(TfrmMain& w, const QString& keyword, const QString& name)
{
    TestMessages messages;
    messages.ExpectText(name);
    ControlsOf(w, keyword).save->click();
    QVERIFY2(messages.unexpected.isEmpty(), qPrintable(messages.unexpected.join('|')));
}

inline QWidget* Control(const TfrmMain& w, const char* name)
{
    return w.findChild<QWidget*>(QString::fromLatin1(name));
}

// A page's stored properties, path fields aside, as the store writes them, and its memos.
inline QStringList Options(const TfrmMain& w, const QString& keyword)
{
    const QWidget* page = PresetPage(w, keyword);
    QStringList values;
    for (const TStoredSetting& p : StoredSettings()) {
        const QWidget* c = p.IsProperty() ? Control(w, p.control) : nullptr;
        if (c && page->isAncestorOf(c) && !qobject_cast<const TBrowseEdit*>(c))
            values << QString::fromLatin1(p.control) + '=' + TFormStorage::ReadStoredText(c, p);
    }
    for (const TStoredSetting& t : StoredSettings())
        if (const auto* memo = t.type == TStoredSetting::NamedText ? Control(w, t.control) : nullptr;
            memo && page->isAncestorOf(memo))
            values << t.Key() + '=' + qobject_cast<const QPlainTextEdit*>(memo)->toPlainText();
    return values;
}

// Sets every option of the page the way a user would; passes 1 and 2 give different values.
inline void ChangeOptions(TfrmMain& w, const QString& keyword, int pass)
{
    const QWidget* page = PresetPage(w, keyword);
    for (const TStoredSetting& p : StoredSettings()) {
        QWidget* c = p.IsProperty() ? Control(w, p.control) : nullptr;
        if (!c || !page->isAncestorOf(c) || qobject_cast<TBrowseEdit*>(c))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(c))
            combo->setCurrentIndex((combo->currentIndex() + pass) % combo->count());
        else if (qobject_cast<QRadioButton*>(c))
            (pass == 1 ? w.PageAudio()->rbAudFFMpeg : w.PageAudio()->rbAudEac3To)->click();
        else if (auto* check = qobject_cast<QCheckBox*>(c))
            check->setChecked(!check->isChecked());
        else if (auto* spin = qobject_cast<TSpinEdit*>(c))
            spin->setValue(spin->minimum() + (pass == 1 ? 207 : 3));
        else if (auto* mask = qobject_cast<TMaskEdit*>(c))
            mask->setText(pass == 1 ? QStringLiteral("01:02:03") : QStringLiteral("04:05:06"));
        else
            qobject_cast<QLineEdit*>(c)->setText(QStringLiteral("-pass %1").arg(pass));
    }
    for (const TStoredSetting& t : StoredSettings())
        if (auto* memo = t.type == TStoredSetting::NamedText ? Control(w, t.control) : nullptr;
            memo && page->isAncestorOf(memo))
            qobject_cast<QPlainTextEdit*>(memo)->setPlainText(QStringLiteral("--pass %1 --%2").arg(pass).arg(t.Key()));
}

inline QList<TBrowseEdit*> PathFields(const TfrmMain& w, const QString& keyword)
{
    return PresetPage(w, keyword)->findChildren<TBrowseEdit*>();
}

inline void AddPageRows()
{
    QTest::addColumn<QString>("page");
    for (const QString& k : PresetPageKeywords())
        QTest::newRow(qPrintable(k)) << k;
}
