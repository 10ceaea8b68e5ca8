// What a preset holds and what it leaves alone: options and texts, never paths; the
// handlers a choice runs (CBR, bitrate bounds, the audio tool).
#include "PresetPages.h"
#include "TestStore.h"

class TestPresetContents : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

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
};

QTEST_MAIN(TestPresetContents)
#include "tst_presetcontents.moc"
