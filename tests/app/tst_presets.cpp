// Named presets per page: saving, choosing, replacing and deleting them through the
// window; what a preset holds and what it leaves alone; the handlers a choice runs;
// restarts and damaged entries in the store.
#include "uMain.h"
#include "PageRegistry.h"

#include "Presets.h"
#include "StoredSettings.h"
#include "TBrowseEdit.h"
#include "TFilenameEdit.h"
#include "TFormStorage.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"

#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>

namespace {

// The encoder pages' keywords in page order, and the page a keyword names.
QStringList PresetPageKeywords()
{
    QStringList keywords;
    for (const EncoderPageRow& row : EncoderPageRows())
        keywords << QString::fromLatin1(row.keyword);
    return keywords;
}

QWidget* PresetPage(const TfrmMain& w, const QString& keyword)
{
    return w.EncoderPageOf(keyword)->Sheet();
}

struct PageControls {
    QComboBox* list;
    QPushButton* save;
    QPushButton* remove;
    QPushButton* encode;
};

PageControls ControlsOf(const TfrmMain& w, const QString& keyword)
{
    if (keyword == QLatin1String("264"))
        return {w.Page264()->cmbPreset, w.Page264()->btnSavePreset, w.Page264()->btnDeletePreset, w.Page264()->btnEncode264};
    if (keyword == QLatin1String("265"))
        return {w.Page265()->cmbPreset, w.Page265()->btnSavePreset, w.Page265()->btnDeletePreset, w.Page265()->btnEncode265};
    if (keyword == QLatin1String("dv"))
        return {w.PageDV()->cmbPreset, w.PageDV()->btnSavePreset, w.PageDV()->btnDeletePreset, w.PageDV()->btnEncodeDV};
    return {w.PageAudio()->cmbPreset, w.PageAudio()->btnSavePreset, w.PageAudio()->btnDeletePreset, w.PageAudio()->btnAudioEncode};
}

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Chooses the preset as the user does; "-" first, so choosing the shown one again applies it.
void Choose(QComboBox* list, const QString& name)
{
    list->setCurrentIndex(0);
    const int i = list->findText(name);
    QVERIFY2(i > 0, qPrintable(name));
    list->setCurrentIndex(i);
}

void SaveAs(TfrmMain& w, const QString& keyword, const QString& name)
{
    TestMessages messages;
    messages.ExpectText(name);
    ControlsOf(w, keyword).save->click();
    QVERIFY2(messages.unexpected.isEmpty(), qPrintable(messages.unexpected.join('|')));
}

QWidget* Control(const TfrmMain& w, const char* name)
{
    return w.findChild<QWidget*>(QString::fromLatin1(name));
}

// A page's stored properties, path fields aside, as the store writes them, and its memos.
QStringList Options(const TfrmMain& w, const QString& keyword)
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
void ChangeOptions(TfrmMain& w, const QString& keyword, int pass)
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

QList<TBrowseEdit*> PathFields(const TfrmMain& w, const QString& keyword)
{
    return PresetPage(w, keyword)->findChildren<TBrowseEdit*>();
}

void AddPageRows()
{
    QTest::addColumn<QString>("page");
    for (const QString& k : PresetPageKeywords())
        QTest::newRow(qPrintable(k)) << k;
}

} // namespace

class TestPresets : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void neverSavedShowsDashAndChangesNothing()
    {
        QStringList before;
        {
            TfrmMain w;
            for (const QString& k : PresetPageKeywords()) {
                const PageControls c = ControlsOf(w, k);
                QCOMPARE(Items(c.list), QStringList{QStringLiteral("-")});
                QVERIFY(!c.remove->isEnabled());
                QVERIFY(PresetNames(k).isEmpty());
                before << Options(w, k);
            }
        }
        QSettings store(store_.path(), QSettings::IniFormat);
        for (const QString& group : store.childGroups())
            QVERIFY2(!group.startsWith(QLatin1String("Presets")), qPrintable(group));
        TfrmMain again;
        QStringList after;
        for (const QString& k : PresetPageKeywords())
            after << Options(again, k);
        QCOMPARE(after, before);
    }

    void stripHoldsItAllBetweenCloseAndEncode_data() { AddPageRows(); }
    void stripHoldsItAllBetweenCloseAndEncode()
    {
        QFETCH(QString, page);
        TfrmMain w;
        w.pcPages->setCurrentWidget(PresetPage(w, page));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const PageControls c = ControlsOf(w, page);
        const auto box = [&w](const QWidget* x) { return QRect(x->mapTo(&w, QPoint()), x->size()); };
        const QList<QWidget*> inOrder = {w.btnCancel, c.list, c.save, c.remove, c.encode};
        for (int i = 0; i < inOrder.size(); ++i) {
            QVERIFY2(inOrder[i]->isVisible(), qPrintable(inOrder[i]->objectName()));
            QVERIFY(inOrder[i]->width() >= inOrder[i]->minimumSizeHint().width());
            QVERIFY(w.rect().contains(box(inOrder[i])));
            if (i > 0)
                QVERIFY2(box(inOrder[i - 1]).right() < box(inOrder[i]).left(), qPrintable(inOrder[i]->objectName()));
        }
    }

    void saveApplyReplaceDelete_data() { AddPageRows(); }
    void saveApplyReplaceDelete()
    {
        QFETCH(QString, page);
        TfrmMain w;
        const PageControls c = ControlsOf(w, page);
        ChangeOptions(w, page, 1);
        const QStringList first = Options(w, page);
        SaveAs(w, page, QStringLiteral("Blu-ray film"));
        QCOMPARE(Items(c.list), (QStringList{"-", "Blu-ray film"}));
        QCOMPARE(c.list->currentText(), QStringLiteral("Blu-ray film"));
        QVERIFY(c.remove->isEnabled());
        QCOMPARE(Options(w, page), first); // saving applies nothing

        ChangeOptions(w, page, 2);
        const QStringList second = Options(w, page);
        QVERIFY(second != first);
        Choose(c.list, QStringLiteral("Blu-ray film"));
        QCOMPARE(Options(w, page), first);

        // Replacing asks first.
        ChangeOptions(w, page, 2);
        {
            TestMessages messages;
            messages.ExpectText(QStringLiteral("Blu-ray film"));
            messages.ExpectYesNo(false);
            c.save->click();
            QCOMPARE(messages.shown.last(), QStringLiteral("Replace the preset \"Blu-ray film\"?"));
            QVERIFY(messages.allAnswered());
        }
        Choose(c.list, QStringLiteral("Blu-ray film"));
        QCOMPARE(Options(w, page), first);
        ChangeOptions(w, page, 2);
        {
            TestMessages messages;
            messages.ExpectText(QStringLiteral("  Blu-ray film \t")); // trimmed: the same name
            messages.ExpectYesNo(true);
            c.save->click();
            QVERIFY(messages.allAnswered());
            QVERIFY(messages.unexpected.isEmpty());
        }
        QCOMPARE(Items(c.list), (QStringList{"-", "Blu-ray film"}));
        ChangeOptions(w, page, 1);
        Choose(c.list, QStringLiteral("Blu-ray film"));
        QCOMPARE(Options(w, page), second);

        // Deleting asks first.
        {
            TestMessages messages;
            messages.ExpectYesNo(false);
            c.remove->click();
            QCOMPARE(messages.shown, QStringList{QStringLiteral("Delete the preset \"Blu-ray film\"?")});
        }
        QCOMPARE(PresetNames(page), QStringList{QStringLiteral("Blu-ray film")});
        {
            TestMessages messages;
            messages.ExpectYesNo(true);
            c.remove->click();
            QVERIFY(messages.allAnswered());
        }
        QVERIFY(PresetNames(page).isEmpty());
        QCOMPARE(Items(c.list), QStringList{QStringLiteral("-")});
        QVERIFY(!c.remove->isEnabled());
        QCOMPARE(Options(w, page), second); // deleting applies nothing
    }

    void choosingTheShownPresetAgainRestoresIt_data() { AddPageRows(); }
    void choosingTheShownPresetAgainRestoresIt()
    {
        QFETCH(QString, page);
        TfrmMain w;
        w.SetStartupArguments({});
        w.pcPages->setCurrentWidget(PresetPage(w, page));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const PageControls c = ControlsOf(w, page);
        ChangeOptions(w, page, 1);
        const QStringList saved = Options(w, page);
        SaveAs(w, page, QStringLiteral("Film"));
        QCOMPARE(c.list->currentText(), QStringLiteral("Film"));

        ChangeOptions(w, page, 2);
        QCOMPARE(c.list->currentText(), QStringLiteral("Film (changed)"));
        QCOMPARE(c.list->currentIndex(), 1);
        // The user opens the list and picks the item it already shows.
        c.list->showPopup();
        QVERIFY(c.list->view()->isVisible());
        c.list->view()->setCurrentIndex(c.list->model()->index(1, 0));
        QTest::keyClick(c.list->view(), Qt::Key_Return);
        QCOMPARE(Options(w, page), saved);
        QCOMPARE(c.list->currentText(), QStringLiteral("Film"));
        QCOMPARE(Items(c.list), (QStringList{"-", "Film"}));
    }

    void theListSaysWhenThePageNoLongerMatches()
    {
        TfrmMain w;
        ChangeOptions(w, QStringLiteral("264"), 1);
        SaveAs(w, QStringLiteral("264"), QStringLiteral("Film"));
        SaveAs(w, QStringLiteral("264"), QStringLiteral("Grain"));
        Choose(w.Page264()->cmbPreset, QStringLiteral("Film"));
        const int speed = w.Page264()->cmbSpeed264->currentIndex();
        const QString text = w.Page264()->mParams264->toPlainText();
        // One option changed is enough, and only the chosen item says so.
        w.Page264()->cmbSpeed264->setCurrentIndex((speed + 1) % w.Page264()->cmbSpeed264->count());
        QCOMPARE(Items(w.Page264()->cmbPreset), (QStringList{"-", "Film (changed)", "Grain"}));
        // Put back by hand, the page matches again.
        w.Page264()->cmbSpeed264->setCurrentIndex(speed);
        QCOMPARE(Items(w.Page264()->cmbPreset), (QStringList{"-", "Film", "Grain"}));
        // A parameter text counts as an option.
        w.Page264()->mParams264->setPlainText(text + QStringLiteral(" --x"));
        QCOMPARE(w.Page264()->cmbPreset->currentText(), QStringLiteral("Film (changed)"));
        w.Page264()->mParams264->setPlainText(text);
        QCOMPARE(w.Page264()->cmbPreset->currentText(), QStringLiteral("Film"));
        // Paths belong to no preset: a new output changes nothing.
        w.Page264()->edOutput264->setText(QStringLiteral("/elsewhere/out.264"));
        QCOMPARE(w.Page264()->cmbPreset->currentText(), QStringLiteral("Film"));
        // Other pages' options are not this page's.
        w.Page265()->cmbSpeed265->setCurrentIndex((w.Page265()->cmbSpeed265->currentIndex() + 1) % w.Page265()->cmbSpeed265->count());
        QCOMPARE(w.Page264()->cmbPreset->currentText(), QStringLiteral("Film"));
        // Saving the changed page under the name makes it the preset again.
        w.Page264()->cmbSpeed264->setCurrentIndex((speed + 1) % w.Page264()->cmbSpeed264->count());
        TestMessages messages;
        messages.ExpectText(QStringLiteral("Film"));
        messages.ExpectYesNo(true);
        w.Page264()->btnSavePreset->click();
        QVERIFY(messages.allAnswered());
        QCOMPARE(Items(w.Page264()->cmbPreset), (QStringList{"-", "Film", "Grain"}));
        QCOMPARE(w.Page264()->cmbPreset->currentText(), QStringLiteral("Film"));
    }

    void presetNamesAreReadableInTheStore()
    {
        const QString name = QStringLiteral("Blu-ray Film/UHD 2");
        {
            TfrmMain w;
            SaveAs(w, QStringLiteral("265"), name);
        }
        QFile file(store_.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("Name=") + name), qPrintable(text));
        TfrmMain again;
        QCOMPARE(Items(again.Page265()->cmbPreset), (QStringList{"-", name}));
    }

    void presetsBelongToTheirPage()
    {
        TfrmMain w;
        SaveAs(w, QStringLiteral("264"), QStringLiteral("TV"));
        QCOMPARE(PresetNames(QStringLiteral("264")), QStringList{QStringLiteral("TV")});
        for (const QString& other : QStringList{"265", "dv", "audio"}) {
            QVERIFY(PresetNames(other).isEmpty());
            QCOMPARE(ControlsOf(w, other).list->count(), 1);
        }
        QCOMPARE(PresetNames(QStringLiteral("DV")), PresetNames(QStringLiteral("dv"))); // keyword in any case
        QVERIFY(PresetNames(QStringLiteral("x264")).isEmpty());
        QVERIFY(!ApplyPreset(w, QStringLiteral("265"), QStringLiteral("TV")));
        QVERIFY(!ApplyPreset(w, QStringLiteral("264"), QStringLiteral("tv")));
        QVERIFY(ApplyPreset(w, QStringLiteral("264"), QStringLiteral("TV")));
    }

    void cancelledOrEmptyNameSavesNothing()
    {
        TfrmMain w;
        TestMessages messages;
        messages.ExpectTextCancel();
        w.Page265()->btnSavePreset->click();
        messages.ExpectText(QStringLiteral(" \t "));
        messages.ExpectInfo();
        w.Page265()->btnSavePreset->click();
        QVERIFY(messages.allAnswered());
        QCOMPARE(messages.warnings, QStringList{QStringLiteral("A preset needs a name.")});
        QVERIFY(PresetNames(QStringLiteral("265")).isEmpty());
        QCOMPARE(w.Page265()->cmbPreset->count(), 1);
    }

    void namesAreFreeText()
    {
        const QStringList names = {"UHD/HDR10 \\ 2160p", "film", "Film", "50% [TV] = \"1080i\"; #1",
                                   QString::fromUtf8("Ωμέγα 日本")};
        {
            TfrmMain w;
            for (int i = 0; i < names.size(); ++i) {
                w.Page265()->edBitrate265->setValue(1000 + i);
                SaveAs(w, QStringLiteral("265"), names[i]);
            }
        }
        TfrmMain w;
        QCOMPARE(PresetNames(QStringLiteral("265")),
                 (QStringList{names[3], names[2], names[1], names[0], names[4]}));
        for (int i = 0; i < names.size(); ++i) {
            Choose(w.Page265()->cmbPreset, names[i]);
            QCOMPARE(w.Page265()->edBitrate265->value(), 1000 + i);
        }
    }

    void aPresetHoldsOptionsAndTextsOnly_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("264") << "264" << QStringList{
            "cmbDemuxer.ItemIndex", "cmbFrameRate264.ItemIndex", "chbSetFPS.Checked",
            "chbFakeInterlaced.Checked", "cmbSpeed264.ItemIndex", "edBitrate264.Value",
            "edMaxBitrate264.Value", "edBufsize264.Value", "cmbAspectRation.ItemIndex", "edTime264.Text",
            "chb2pass264.Checked", "chbPause264.Checked", "chbCBR.Checked", "chbKeyFramesAuto.Checked",
            "edKeyFrames.Value", "cmbTune264.ItemIndex", "OtherParams", "chbGuard264.Checked",
            "chbCheckStream264.Checked"};
        QTest::newRow("265") << "265" << QStringList{
            "cmbFramerate265.ItemIndex", "cmbSpeed265.ItemIndex", "edBitrate265.Value",
            "edMaxBitrate265.Value", "edBufsize265.Value", "chb2pass265.Checked", "chbHDR.Checked",
            "chbPause265.Checked", "edTime265.Text", "cmbTune265.ItemIndex", "OtherParams265",
            "OtherParamsHDR", "chbGuard265.Checked", "chbCheckStream265.Checked"};
        QTest::newRow("dv") << "dv" << QStringList{
            "chb2passDV.Checked", "chbPauseDV.Checked", "cmbFramerateDV.ItemIndex", "edFramesFrom.Value",
            "edFramesTo.Value", "OtherParamsDV", "chbGuardDV.Checked"};
        QTest::newRow("audio") << "audio" << QStringList{
            "rbAudEac3To.Checked", "rbAudFFMpeg.Checked", "edAudAdditional.Text", "cmbAudBitrate.ItemIndex",
            "chbAudPause.Checked", "chbGuardAudio.Checked", "chbCheckStreamAudio.Checked"};
    }

    void aPresetHoldsOptionsAndTextsOnly()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, entries);
        TfrmMain w;
        SaveAs(w, page, QStringLiteral("p"));
        QSettings store(store_.path(), QSettings::IniFormat);
        QStringList groups;
        for (const QString& g : store.childGroups())
            if (g.startsWith(QLatin1String("Presets")))
                groups << g;
        QCOMPARE(groups.size(), 1);
        store.beginGroup(groups.first() + QStringLiteral("/p"));
        QStringList kept = store.childKeys();
        kept.sort();
        // Beside the options, the name as the user wrote it, for a reader of the file.
        entries << QStringLiteral("Name");
        entries.sort();
        QCOMPARE(kept, entries);
        QCOMPARE(store.value(QStringLiteral("Name")).toString(), QStringLiteral("p"));
    }

    void pathsAreNeverPartOfAPreset_data() { AddPageRows(); }
    void pathsAreNeverPartOfAPreset()
    {
        QFETCH(QString, page);
        TfrmMain w;
        const QList<TBrowseEdit*> paths = PathFields(w, page);
        QVERIFY(paths.size() >= 3);
        for (TBrowseEdit* f : paths)
            f->setText(QStringLiteral("/saved/") + f->objectName());
        SaveAs(w, page, QStringLiteral("with paths"));
        for (TBrowseEdit* f : paths)
            f->setText(QStringLiteral("/now/") + f->objectName());
        Choose(ControlsOf(w, page).list, QStringLiteral("with paths"));
        for (TBrowseEdit* f : paths)
            QCOMPARE(f->text(), QStringLiteral("/now/") + f->objectName());
    }

    void cbrPresetLeavesTheBitratesAsTheRuleMakesThem_data()
    {
        QTest::addColumn<bool>("cbrBefore"); // what the page held when the preset is chosen
        QTest::newRow("CBR off before") << false;
        QTest::newRow("CBR on before") << true;
    }

    void cbrPresetLeavesTheBitratesAsTheRuleMakesThem()
    {
        QFETCH(bool, cbrBefore);
        TfrmMain w;
        w.Page264()->edBitrate264->setValue(18000);
        w.Page264()->chbCBR->setChecked(true); // max and buffer follow the bitrate
        w.Page264()->edMaxBitrate264->setValue(25000);
        QCOMPARE(w.Page264()->edBufsize264->value(), 18000);
        SaveAs(w, QStringLiteral("264"), QStringLiteral("angles"));

        w.Page264()->chbCBR->setChecked(cbrBefore);
        w.Page264()->edBitrate264->setValue(9000);
        w.Page264()->edMaxBitrate264->setValue(12000);
        w.Page264()->edBufsize264->setValue(11000);
        Choose(w.Page264()->cmbPreset, QStringLiteral("angles"));
        QVERIFY(w.Page264()->chbCBR->isChecked());
        QCOMPARE(w.Page264()->edBitrate264->value(), 18000);
        QCOMPARE(w.Page264()->edMaxBitrate264->value(), 18000);
        QCOMPARE(w.Page264()->edBufsize264->value(), 18000);
        QCOMPARE(w.Page264()->edBitrate264->maximum(), 18000);
    }

    void boundsOfThePageBeforeDoNotClipThePreset_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("264") << "264";
        QTest::newRow("265") << "265";
    }

    void boundsOfThePageBeforeDoNotClipThePreset()
    {
        QFETCH(QString, page);
        TfrmMain w;
        const bool x264 = page == QLatin1String("264");
        TSpinEdit* bitrate = x264 ? w.Page264()->edBitrate264 : w.Page265()->edBitrate265;
        TSpinEdit* max = x264 ? w.Page264()->edMaxBitrate264 : w.Page265()->edMaxBitrate265;
        TSpinEdit* bufsize = x264 ? w.Page264()->edBufsize264 : w.Page265()->edBufsize265;
        max->setValue(35000);
        bitrate->setValue(32000);
        bufsize->setValue(29000);
        SaveAs(w, page, QStringLiteral("high"));
        max->setValue(15000); // bitrate and buffer limited to 15000
        Choose(ControlsOf(w, page).list, QStringLiteral("high"));
        QCOMPARE(bitrate->value(), 32000);
        QCOMPARE(max->value(), 35000);
        QCOMPARE(bufsize->value(), 29000);
    }

    void audioPresetSwitchesTheTool()
    {
        TfrmMain w;
        w.PageAudio()->rbAudFFMpeg->click();
        SaveAs(w, QStringLiteral("audio"), QStringLiteral("ffmpeg"));
        w.PageAudio()->rbAudEac3To->click();
        QCOMPARE(w.PageAudio()->btnAudioEncode->text(), QStringLiteral("Encode with Eac3To"));
        Choose(w.PageAudio()->cmbPreset, QStringLiteral("ffmpeg"));
        QVERIFY(w.PageAudio()->rbAudFFMpeg->isChecked());
        QVERIFY(!w.PageAudio()->rbAudEac3To->isChecked());
        QVERIFY(w.PageAudio()->edAudFFMpeg->isEnabled());
        QVERIFY(!w.PageAudio()->edAudEac3To->isEnabled());
        QVERIFY(!w.PageAudio()->chbAudDown16->isEnabled());
        QCOMPARE(w.PageAudio()->btnAudioEncode->text(), QStringLiteral("Encode with FFMpeg"));
    }

    void presetsSurviveARestart()
    {
        QMap<QString, QStringList> saved;
        {
            TfrmMain w;
            for (const QString& k : PresetPageKeywords()) {
                ChangeOptions(w, k, 1);
                saved[k] = Options(w, k);
                if (k == QLatin1String("264")) // kept on one line, as the settings keep it
                    w.Page264()->mParams264->setPlainText(QStringLiteral("--pass 1\n--OtherParams"));
                SaveAs(w, k, QStringLiteral("kept"));
                ChangeOptions(w, k, 2);
            }
        }
        TfrmMain w;
        for (const QString& k : PresetPageKeywords()) {
            QCOMPARE(Items(ControlsOf(w, k).list), (QStringList{"-", "kept"}));
            QCOMPARE(ControlsOf(w, k).list->currentIndex(), 0);
            QVERIFY(Options(w, k) != saved[k]);
            Choose(ControlsOf(w, k).list, QStringLiteral("kept"));
            QCOMPARE(Options(w, k), saved[k]);
        }
    }

    void damagedEntriesAreSkipped()
    {
        const auto write = [this](const QString& key, const QString& value) { store_.write(key, value); };
        write(QStringLiteral("Presets264/good/cmbSpeed264.ItemIndex"), QStringLiteral("2"));
        write(QStringLiteral("Presets264/good/OtherParams"), QStringLiteral("--good"));
        // Keys no name gives: not a preset.
        write(QStringLiteral("Presets264/%ZZ/cmbSpeed264.ItemIndex"), QStringLiteral("3"));
        write(QStringLiteral("Presets264/Upper/cmbSpeed264.ItemIndex"), QStringLiteral("3"));
        write(QStringLiteral("Presets264/%20padded/cmbSpeed264.ItemIndex"), QStringLiteral("3"));
        // A preset with unusable values: those controls keep their form defaults.
        write(QStringLiteral("Presets264/broken/cmbSpeed264.ItemIndex"), QStringLiteral("banana"));
        write(QStringLiteral("Presets264/broken/edBitrate264.Value"), QStringLiteral("12 000"));
        write(QStringLiteral("Presets264/broken/chbCBR.Checked"), QStringLiteral("perhaps"));
        write(QStringLiteral("Presets264/broken/chb2pass264.Checked"), QStringLiteral("false"));
        write(QStringLiteral("Presets264/broken/cmbTune264.ItemIndex"), QStringLiteral("99"));
        write(QStringLiteral("Presets264/broken/edX264.Text"), QStringLiteral("/not/from/a/preset"));

        TfrmMain w;
        QCOMPARE(Items(w.Page264()->cmbPreset), (QStringList{"-", "broken", "good"}));
        w.Page264()->edX264->setText(QStringLiteral("/mine/x264"));
        w.Page264()->cmbSpeed264->setCurrentIndex(0);
        w.Page264()->edBitrate264->setValue(5000);
        w.Page264()->cmbTune264->setCurrentIndex(4);
        Choose(w.Page264()->cmbPreset, QStringLiteral("broken"));
        QVERIFY(!w.Page264()->chb2pass264->isChecked());
        QCOMPARE(w.Page264()->cmbSpeed264->currentIndex(), 5);
        QCOMPARE(w.Page264()->edBitrate264->value(), 20000);
        QVERIFY(!w.Page264()->chbCBR->isChecked());
        QCOMPARE(w.Page264()->cmbTune264->currentIndex(), 1);
        QCOMPARE(w.Page264()->edX264->text(), QStringLiteral("/mine/x264"));
        Choose(w.Page264()->cmbPreset, QStringLiteral("good"));
        QCOMPARE(w.Page264()->cmbSpeed264->currentIndex(), 2);
        QCOMPARE(w.Page264()->mParams264->toPlainText(), QStringLiteral("--good"));
        QVERIFY(w.Page264()->chb2pass264->isChecked());
    }
};

QTEST_MAIN(TestPresets)
#include "tst_presets.moc"
