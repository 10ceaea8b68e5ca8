// A page's job as a value: composing it shows, creates and deletes nothing (only
// the overwrite question is asked), and what becomes of it is the caller's choice.
#include "uMain.h"

#include "PageRegistry.h"
#include "TDirectoryEdit.h"
#include "TFilenameEdit.h"

#include "FakeTerminal.h"
#include "TestFiles.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

class TestPageJob : public QObject {
    Q_OBJECT
    TestStore store_;
    QTemporaryDir work_;
    QString file_;

    QString TempDV() const { return work_.filePath(QStringLiteral("dv temp")); }

    // Every file field of the page names an existing file, its outputs existing ones too.
    TEncoderPage* Prepare(TfrmMain& w, const QString& keyword)
    {
        TEncoderPage* page = w.EncoderPageOf(keyword);
        for (TFilenameEdit* f : page->Sheet()->findChildren<TFilenameEdit*>())
            f->setText(file_);
        const QList<QLineEdit*> fields = page->StartupFields();
        for (int i = 1; i < fields.size(); ++i) {
            const QString out = work_.filePath(QStringLiteral("out%1.bin").arg(i));
            Touch(out, "old");
            fields[i]->setText(out);
        }
        w.PageDV()->edTempDV->setText(TempDV());
        return page;
    }

    QStringList Entries() const { return QDir(work_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

private slots:
    void initTestCase()
    {
        file_ = work_.filePath(QStringLiteral("tool & input"));
        Touch(file_, "in");
    }

    void init()
    {
        store_.clear();
        QDir(TempDV()).removeRecursively();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("keyword");
        for (const EncoderPageRow& row : EncoderPageRows())
            QTest::newRow(row.keyword) << QString::fromLatin1(row.keyword);
    }

    // Each row names its own page, by any letter case, with as many start-up fields as paths.
    void registryRowsMatchTheirPages()
    {
        TfrmMain w;
        QCOMPARE(w.EncoderPages().size(), EncoderPageRows().size());
        for (const EncoderPageRow& row : EncoderPageRows()) {
            TEncoderPage* page = w.EncoderPageOf(QString::fromLatin1(row.keyword).toUpper());
            QVERIFY(page);
            QCOMPARE(&page->Row(), &row);
            QCOMPARE(page->StartupFields().size(), row.paths);
            QVERIFY(page->Sheet()->isAncestorOf(page->EncodeButton()));
            QCOMPARE(w.EncodeButtonOf(page->Sheet()), page->EncodeButton());
            QCOMPARE(w.pcPages->tabText(w.pcPages->indexOf(page->Sheet())), QString::fromLatin1(row.caption));
        }
        QVERIFY(!w.EncoderPageOf(QStringLiteral("info")));
    }

    void unaskedJobIsOnlyAValue_data() { pages_data(); }
    void unaskedJobIsOnlyAValue()
    {
        QFETCH(QString, keyword);
        TfrmMain w;
        TEncoderPage* page = Prepare(w, keyword);
        const QStringList before = Entries();
        TestMessages boxes; // nothing queued: any box is unexpected
        const ComposedJob job = page->Job(false);
        QCOMPARE(boxes.shown, QStringList());
        QVERIFY(!job.stopped());
        QVERIFY(!job.commands.lines.isEmpty());
        QCOMPARE(job.script.prefix, QString::fromLatin1(page->Row().scriptPrefix));
        QCOMPARE(Entries(), before);
    }

    // The overwrite question is asked while composing; a No stops the job quietly.
    void declinedOverwriteStopsQuietly_data() { pages_data(); }
    void declinedOverwriteStopsQuietly()
    {
        QFETCH(QString, keyword);
        TfrmMain w;
        TEncoderPage* page = Prepare(w, keyword);
        TestMessages boxes;
        boxes.ExpectYesNo(false);
        const ComposedJob job = page->Job(true);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown.first().endsWith(QLatin1String("Overwrite?")));
        QVERIFY(job.declined);
        QVERIFY(job.refusal.isEmpty());
        QCOMPARE(job.focus, nullptr);
    }

    // A refusal is carried with the field to put right, and said only when delivered.
    void refusalIsCarriedNotShown_data() { pages_data(); }
    void refusalIsCarriedNotShown()
    {
        QFETCH(QString, keyword);
        TfrmMain w;
        w.show();
        TEncoderPage* page = Prepare(w, keyword);
        w.pcPages->setCurrentWidget(page->Sheet());
        QLineEdit* input = page->StartupFields().first();
        input->clear();
        TestMessages boxes;
        const ComposedJob job = page->Job(true);
        QCOMPARE(boxes.shown, QStringList());
        QCOMPARE(job.refusal, QStringLiteral("Input file not specified."));
        QCOMPARE(job.focus, input);
        boxes.ExpectInfo();
        QVERIFY(!DeliverPageJob(job, JobDelivery::Show).delivered);
        QCOMPARE(boxes.shown, QStringList{job.refusal});
        QCOMPARE(w.focusWidget(), input);
    }

    // The temp folder a Dolby Vision job needs is made by a job that is to run, even
    // when an output check then stops it; a job only shown makes nothing.
    void onlyARunningJobMakesTheTempFolder_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("made");
        QTest::newRow("show") << int(JobDelivery::Show) << false;
        QTest::newRow("print") << int(JobDelivery::Print) << false;
        QTest::newRow("launch") << int(JobDelivery::Launch) << true;
    }
    void onlyARunningJobMakesTheTempFolder()
    {
        QFETCH(int, how);
        QFETCH(bool, made);
        TfrmMain w;
        Prepare(w, QStringLiteral("dv"));
        w.PageDV()->edOutputBL->clear();
        FakeTerminal terminal(false);
        TestMessages boxes;
        const ComposedJob job = w.PageDV()->Job(true);
        QCOMPARE(job.refusal, QStringLiteral("Output base layer file not specified."));
        QCOMPARE(job.folderToMake, TempDV());
        QVERIFY(!QFileInfo::exists(TempDV()));
        boxes.ExpectInfo();
        QVERIFY(!DeliverPageJob(job, JobDelivery(how)).delivered);
        QCOMPARE(boxes.shown, QStringList{job.refusal});
        QCOMPARE(QFileInfo(TempDV()).isDir(), made);
        QVERIFY(!terminal.called());
    }
};

QTEST_MAIN(TestPageJob)
#include "tst_pagejob.moc"
