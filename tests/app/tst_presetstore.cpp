// Presets in the store: readable names, kept across a restart, damaged entries skipped.
#include "PresetPages.h"
#include "TestStore.h"

class TestPresetStore : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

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

QTEST_MAIN(TestPresetStore)
#include "tst_presetstore.moc"
