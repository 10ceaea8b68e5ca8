// Named presets per page through the window: the strip beside the encode button,
// saving, choosing, replacing and deleting them, the list's "(changed)" mark, and
// names as free text kept per page.
#include "PresetPages.h"
#include "TestStore.h"
#include <QAbstractItemView>
#include <QTabWidget>

class TestPresetList : public QObject {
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
};

QTEST_MAIN(TestPresetList)
#include "tst_presetlist.moc"
